/*
 * Each digest looks up and sets two bits, and one that finds both set is kept; candidates() sorts
 * and dedupes what was kept.
 */
#include "documents/repeat_filter.h"

#include <algorithm>

namespace documents {

// The two bits come from the two halves of the digest.
void RepeatFilter::add(std::uint64_t row_digest) {
  constexpr std::size_t bit_count = words * 64;
  bool seen = true;
  for (std::uint64_t part : {row_digest & 0xffffffffu, row_digest >> 32}) {
    auto bit = static_cast<std::size_t>(part % bit_count);
    std::uint64_t mask = std::uint64_t{1} << (bit % 64);
    if ((bits_[bit / 64] & mask) == 0) seen = false;
    bits_[bit / 64] |= mask;
  }
  if (seen) candidates_.push_back(row_digest);
}

std::vector<std::uint64_t> RepeatFilter::candidates() {
  std::sort(candidates_.begin(), candidates_.end());
  candidates_.erase(std::unique(candidates_.begin(), candidates_.end()), candidates_.end());
  // This moves the list out while the bits stay set, so it belongs after the last add().
  return std::move(candidates_);
}

}  // namespace documents
