// The wide path for x86-64 processors that offer AVX2.  Only this file's
// functions are built for AVX2, so the rest of the program keeps to the
// baseline instruction set and runs on any x86-64 processor.
#include <immintrin.h>

#include <algorithm>
#include <cstring>

#include "strings/key_words.h"

namespace strings {

// A table may be made before main, where the processor has to be asked
// explicitly first.
bool KeyWords::wide_path_available() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}

namespace {

constexpr std::size_t per_register = 32 / sizeof(KeyWords::Word);

struct Comparisons {
  __m256i part[4];
};

__attribute__((target("avx2"))) Comparisons compare(const KeyWords::Word* words, __m256i sought) {
  Comparisons result;
  for (std::size_t i = 0; i < 4; ++i) {
    __m256i loaded;
    std::memcpy(&loaded, words + i * per_register, sizeof loaded);
    result.part[i] = _mm256_cmpeq_epi32(loaded, sought);
  }
  return result;
}

// One bit per word of the wide block, set where the word is the one sought.
__attribute__((target("avx2"))) std::uint32_t mask_of(const Comparisons& equal) {
  std::uint32_t mask = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    auto bits = static_cast<std::uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(equal.part[i])));
    mask |= bits << (i * per_register);
  }
  return mask;
}

__attribute__((target("avx2"))) bool any_of(const Comparisons& equal) {
  __m256i any = _mm256_or_si256(_mm256_or_si256(equal.part[0], equal.part[1]),
                                _mm256_or_si256(equal.part[2], equal.part[3]));
  return _mm256_testz_si256(any, any) == 0;
}

}  // namespace

// The blocks start at multiples of the wide block, so that they lie within
// the padded words; in the first one the bits below from are dropped.  Most
// blocks hold no match, and for them one test of all four comparisons
// together suffices.
// The parameters are those of next, in its order.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
__attribute__((target("avx2"))) std::size_t KeyWords::next_wide(std::size_t from, Word word) const {
  const Word* words = words_.data();
  const std::size_t end = padded(count_);
  const __m256i sought = _mm256_set1_epi32(static_cast<int>(word));
  std::size_t start = from / wide_block * wide_block;
  if (start >= end) return count_;
  auto skip = static_cast<std::uint32_t>(from - start);
  std::uint32_t mask = mask_of(compare(words + start, sought)) >> skip << skip;
  while (mask == 0) {
    start += wide_block;
    if (start >= end) return count_;
    Comparisons equal = compare(words + start, sought);
    if (any_of(equal)) mask = mask_of(equal);
  }
  return std::min(start + static_cast<std::size_t>(__builtin_ctz(mask)), count_);
}

}  // namespace strings
