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

// The four comparisons are spelled out rather than looped over: in a loop
// the compiler kept them in memory and read them back, which stalled every
// block on the stores.
struct Comparisons {
  __m256i first, second, third, fourth;
};

__attribute__((target("avx2"))) __m256i compare_one(const KeyWords::Word* words, __m256i sought) {
  __m256i loaded;
  std::memcpy(&loaded, words, sizeof loaded);
  return _mm256_cmpeq_epi32(loaded, sought);
}

__attribute__((target("avx2"))) Comparisons compare(const KeyWords::Word* words, __m256i sought) {
  return {compare_one(words, sought), compare_one(words + per_register, sought),
          compare_one(words + 2 * per_register, sought),
          compare_one(words + 3 * per_register, sought)};
}

__attribute__((target("avx2"))) std::uint32_t bits_of(__m256i equal) {
  return static_cast<std::uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(equal)));
}

// One bit per word of the wide block, set where the word is the one sought.
__attribute__((target("avx2"))) std::uint32_t mask_of(const Comparisons& equal) {
  return bits_of(equal.first) | bits_of(equal.second) << per_register |
         bits_of(equal.third) << (2 * per_register) | bits_of(equal.fourth) << (3 * per_register);
}

__attribute__((target("avx2"))) bool any_of(const Comparisons& equal) {
  __m256i any = _mm256_or_si256(_mm256_or_si256(equal.first, equal.second),
                                _mm256_or_si256(equal.third, equal.fourth));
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
