#include "strings/prepared_lines.h"

#include <gtest/gtest.h>

#include <string>

namespace strings {
namespace {

struct Case {
  std::string text;
  std::string bytes;
};

const Case cases[] = {
    {"", "\r\n"},
    {"\n", "\r\n\r\n"},
    {"a\nb", "a\r\nb\r\n"},
    {"a\rb", "a\rb\r\n"},
    {"\r\n", "\r\r\n\r\n"},
    {"\n\nend\n", "\r\n\r\nend\r\n\r\n"},
    {std::string("\x1a\xff\t"), std::string("\x1a\xff\t\r\n")},
};

TEST(PreparedLines, EveryLineFeedAndTheLineBreakAsCrLf) {
  PreparedLines lines;
  for (const Case& c : cases) {
    EXPECT_EQ(PreparedLines::prepared_size(c.text), c.bytes.size())
        << testing::PrintToString(c.text);
    lines.add(c.text);
  }
  ASSERT_EQ(lines.size(), std::size(cases));
  for (std::size_t i = 0; i < lines.size(); ++i)
    EXPECT_EQ(lines.line(i), cases[i].bytes) << testing::PrintToString(cases[i].text);
}

TEST(PreparedLines, ReservedBlockAndClear) {
  PreparedLines lines;
  lines.reserve({PreparedLines::prepared_size("one") + PreparedLines::prepared_size("t\nwo"), 2});
  lines.add("one");
  lines.add("t\nwo");
  EXPECT_EQ(lines.line(0), "one\r\n");
  EXPECT_EQ(lines.line(1), "t\r\nwo\r\n");
  lines.clear();
  EXPECT_EQ(lines.size(), 0u);
  lines.add("x");
  EXPECT_EQ(lines.line(0), "x\r\n");
}

}  // namespace
}  // namespace strings
