// Rows that may repeat an earlier row of their list, found in the same
// small memory whatever the length of the list: two bits of a fixed
// filter per row's digest.  A row whose bits were both set already may
// repeat one (or only share bits with others); a second reading of the
// list then tells, for those digests alone.
#ifndef CULTURE_DOCUMENTS_REPEAT_FILTER_H_
#define CULTURE_DOCUMENTS_REPEAT_FILTER_H_

#include <cstddef>
#include <cstdint>
#include <vector>

namespace documents {

class RepeatFilter {
 public:
  // 64 KiB: under one candidate in a hundred rows for a list of 50,000.
  static constexpr std::size_t words = 8192;

  void add(std::uint64_t row_digest);
  // The digests of the rows that may repeat an earlier one, sorted, each
  // once; empty when no row can.
  std::vector<std::uint64_t> candidates();

 private:
  std::vector<std::uint64_t> bits_ = std::vector<std::uint64_t>(words);
  std::vector<std::uint64_t> candidates_;
};

}  // namespace documents

#endif  // CULTURE_DOCUMENTS_REPEAT_FILTER_H_
