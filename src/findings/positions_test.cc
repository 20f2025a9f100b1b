#include "findings/positions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace findings {
namespace {

// Lines end at each LF alone; a CR is a character of its line.  Asked in
// any order, a place is the same.
TEST(PositionsTest, LinesByLfAndColumnsInCharacters) {
  const std::string bytes = "ab\r\n\xc3\xa9x\ry\n\n\xe9z";
  struct Case {
    std::size_t offset;
    std::size_t line;
    std::size_t column;
  };
  const std::vector<Case> cases = {
      {0, 1, 1}, {2, 1, 3}, {3, 1, 4},  {4, 2, 1},  {6, 2, 2},  {7, 2, 3},
      {8, 2, 4}, {9, 2, 5}, {10, 3, 1}, {11, 4, 1}, {12, 4, 2}, {13, 4, 3},
  };
  PositionMap in_order(bytes);
  for (const Case& c : cases) {
    Position at = in_order.at(c.offset);
    EXPECT_EQ(at.line, c.line) << c.offset;
    EXPECT_EQ(at.column, c.column) << c.offset;
    EXPECT_EQ(in_order.line_of(c.offset), c.line) << c.offset;
  }
  PositionMap backwards(bytes);
  for (auto c = cases.rbegin(); c != cases.rend(); ++c) {
    Position at = backwards.at(c->offset);
    EXPECT_EQ(at.line, c->line) << c->offset;
    EXPECT_EQ(at.column, c->column) << c->offset;
  }
}

}  // namespace
}  // namespace findings
