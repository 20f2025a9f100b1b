/*
 * Checks PreparedLines against texts whose output bytes are known: the size, the content and the
 * place of a line in the shared block. A test first calls reset with the number of lines and the
 * sum of their text sizes. It then asks for lines by index, passing the same text whenever it
 * repeats an index.
 */
#include "strings/prepared_lines.h"

#include <gtest/gtest.h>

#include <string>

namespace strings {
namespace {

struct Case {
  std::string text;
  std::string bytes;
};

// No text here holds a zero byte: line is given c_str and would stop there, while prepared_size
// sees the whole string.
const Case cases[] = {
    {"", "\r\n"},
    {"\n", "\r\n\r\n"},
    {"a\nb", "a\r\nb\r\n"},
    {"a\rb", "a\rb\r\n"},
    {"\r\n", "\r\r\n\r\n"},
    {"\n\nend\n", "\r\n\r\nend\r\n\r\n"},
    {std::string("\x1a\xff\t"), std::string("\x1a\xff\t\r\n")},
};

std::size_t text_bytes() {
  std::size_t bytes = 0;
  for (const Case& c : cases) bytes += c.text.size();
  return bytes;
}

TEST(PreparedLines, EveryLineFeedAndTheLineBreakAsCrLf) {
  PreparedLines lines;
  lines.reset(std::size(cases), text_bytes());
  ASSERT_EQ(lines.size(), std::size(cases));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(PreparedLines::prepared_size(c.text), c.bytes.size())
        << testing::PrintToString(c.text);
    EXPECT_EQ(lines.line(i, c.text.c_str()), c.bytes) << testing::PrintToString(c.text);
  }
}

// Lines asked for out of order, again, and after others were prepared
// keep their bytes where they were first made.
TEST(PreparedLines, PreparedOnceInTheOrderAskedFor) {
  PreparedLines lines;
  // The texts take 3 + 2 + 4 = 9 bytes. The block then has room for 2 * (9 + 3) = 24 bytes, of
  // which the lines use 5 + 6 + 7 = 18.
  lines.reset(3, 9);
  const std::string_view third = lines.line(2, "t\nwo");
  const std::string_view first = lines.line(0, "one");
  EXPECT_EQ(third, "t\r\nwo\r\n");
  EXPECT_EQ(first, "one\r\n");
  EXPECT_EQ(first.data(), third.data() + third.size());
  EXPECT_EQ(lines.line(1, "\n\n"), "\r\n\r\n\r\n");
  EXPECT_EQ(lines.line(2, "t\nwo").data(), third.data());
  EXPECT_EQ(lines.line(0, "one").data(), first.data());
  EXPECT_EQ(third, "t\r\nwo\r\n");
  // This frees the block, so first and third must not be read after it.
  lines.clear();
  EXPECT_EQ(lines.size(), 0u);
  lines.reset(1, 1);
  EXPECT_EQ(lines.line(0, "x"), "x\r\n");
}

// A text of nothing but line feeds takes the most room the block has.
TEST(PreparedLines, TheBlockHoldsTextsOfOnlyLineFeeds) {
  PreparedLines lines;
  const std::string feeds(64, '\n');
  lines.reset(2, 2 * feeds.size());
  // 64 LFs become 128 bytes and the line break adds 2, so the two lines fill all 2 * (128 + 2) =
  // 260 bytes.
  EXPECT_EQ(lines.line(1, feeds.c_str()).size(), 2 * feeds.size() + 2);
  EXPECT_EQ(lines.line(0, feeds.c_str()).size(), 2 * feeds.size() + 2);
}

}  // namespace
}  // namespace strings
