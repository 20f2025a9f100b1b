#include "documents/repeat_filter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "documents/list_text.h"

namespace documents {
namespace {

using Digests = std::vector<std::uint64_t>;

Digests candidates_of(const Digests& rows) {
  RepeatFilter filter;
  for (std::uint64_t row : rows) filter.add(row);
  return filter.candidates();
}

TEST(RepeatFilterTest, RepeatedDigestsAreCandidatesOnce) {
  struct Case {
    Digests rows;
    Digests candidates;
  } cases[] = {
      {{}, {}},
      {{7}, {}},
      {{7, 8, 9}, {}},
      {{9, 7, 9, 9, 7}, {7, 9}},
      {{0xffffffff00000001u, 0xffffffff00000001u, 0x1}, {0xffffffff00000001u}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(candidates_of(c.rows), c.candidates) << testing::PrintToString(c.rows);
}

// A few rows of a long list without repeats share both bits with others,
// and only those are read again.
TEST(RepeatFilterTest, FewCandidatesInALongList) {
  Digests rows;
  for (int i = 0; i < 50000; ++i)
    rows.push_back(digest_of("W" + std::to_string(i) + "\tA788899-C"));
  EXPECT_LT(candidates_of(rows).size(), 500u);
  rows.push_back(rows[123]);
  Digests found = candidates_of(rows);
  EXPECT_TRUE(std::binary_search(found.begin(), found.end(), rows[123]));
}

}  // namespace
}  // namespace documents
