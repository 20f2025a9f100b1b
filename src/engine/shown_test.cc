/*
 * Checks the display helpers with tables that pair an input with the exact text expected. The
 * quoting and escaping tables include control bytes and malformed UTF-8, and the number table runs
 * down to the smallest 64-bit value.
 */
#include "engine/shown.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace engine {
namespace {

TEST(Shown, QuotedEscapesAllButPrintableAscii) {
  struct Case {
    std::string text;
    std::size_t at_most;
    std::string shown;
  };
  // The text with the NUL passes its size, since the constructor from a bare literal would stop
  // there. The last two rows sit on either side of the cut: four bytes at a limit of four stay
  // whole, a fifth brings the dots.
  const Case cases[] = {
      {"", 10, "\"\""},
      {"culture.str", 40, "\"culture.str\""},
      {" ~", 40, "\" ~\""},
      {std::string("\x1f\x7f\x80\xff\0", 5), 40, "\"\\x1f\\x7f\\x80\\xff\\x00\""},
      {"\"\\", 40, "\"\\x22\\x5c\""},
      {"abcd", 4, "\"abcd\""},
      {"abcde", 4, "\"abcd...\""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(quoted(c.text, c.at_most), c.shown) << testing::PrintToString(c.text);
}

TEST(Shown, EscapedShowsEveryOtherCharacterAsItIs) {
  struct Case {
    std::string text;
    std::string shown;
  };
  // U+200B and U+FEFF are invisible too, yet pass unchanged because is_hidden_mover does not list
  // them. U+00A0 is the first character past the C1 range. ED A0 80 would be a surrogate and F4 90
  // 80 80 a value past U+10FFFF, so their bytes are escaped one by one.
  const Case cases[] = {
      {"", ""},
      {"worlds.tab", "worlds.tab"},
      {" ~\"'", " ~\"'"},
      {"C:\\maps\\x1b.tab", "C:\\maps\\x1b.tab"},
      {"Égée Ærø 東京 Αθήνα القاهرة", "Égée Ærø 東京 Αθήνα القاهرة"},
      {"\u00a0\u200b\ufeff\U0001f30d", "\u00a0\u200b\ufeff\U0001f30d"},
      // The header that retitled a terminal window.
      {"\x1b]0;OWNED\x07", "\\x1b]0;OWNED\\x07"},
      {std::string("a\0b\tc\r\nd\x7f", 9), "a\\x00b\\x09c\\x0d\\x0ad\\x7f"},
      {"\u0080\u0085\u009b\u009f\u00a0", "\\u{0080}\\u{0085}\\u{009B}\\u{009F}\u00a0"},
      {"Regina\u202e0101", "Regina\\u{202E}0101"},
      {"\u202a\u202b\u202c\u202d", "\\u{202A}\\u{202B}\\u{202C}\\u{202D}"},
      {"\u2066\u2067\u2068\u2069", "\\u{2066}\\u{2067}\\u{2068}\\u{2069}"},
      {"\u061c\u200e\u200f\u2028\u2029", "\\u{061C}\\u{200E}\\u{200F}\\u{2028}\\u{2029}"},
      // Bytes that are no part of valid UTF-8, each on its own.
      {"caf\xe9", "caf\\xe9"},
      {"\xc2", "\\xc2"},
      {"\xc0\xaf", "\\xc0\\xaf"},
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},
      {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
      {"\xe2\x80", "\\xe2\\x80"},
      {"\xff\xfe", "\\xff\\xfe"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(escaped(c.text), c.shown) << testing::PrintToString(c.text);
    // A second pass must change nothing. That holds because the escapes are printable ASCII and
    // the backslash is left alone; escaping it would double it here.
    EXPECT_EQ(escaped(c.shown), c.shown) << testing::PrintToString(c.text);
  }
}

TEST(Shown, GroupedPutsCommasBetweenThousands) {
  struct Case {
    std::int64_t number;
    const char* shown;
  };
  // 999 and 1000 lie on either side of the first comma, and -999 shows that the sign does not
  // count as a digit.
  const Case cases[] = {
      {0, "0"},
      {999, "999"},
      {1000, "1,000"},
      {-999, "-999"},
      {-31072, "-31,072"},
      {1048576, "1,048,576"},
      {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"},
  };
  for (const Case& c : cases) EXPECT_EQ(grouped(c.number), c.shown) << c.number;
}

}  // namespace
}  // namespace engine
