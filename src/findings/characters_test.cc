/*
 * Checks, with tables of input bytes and expected results, how text is quoted for messages, how
 * characters are counted, what Windows-1252 bytes stand for, and how UTF-16 and UTF-32 are
 * recognised. EXPECT_EQ lets a loop go on after a failing row, so one run shows all the rows that
 * differ. Invalid UTF-8 stands beside valid text because the quoting and counting must give a
 * result for both.
 */
#include "findings/characters.h"

#include <gtest/gtest.h>

#include <string>

namespace findings {
namespace {

TEST(CharactersTest, QuotedShowsWhatWouldNotShow) {
  struct Case {
    std::string text;
    std::string shown;
  };
  // The literal with U+00A0 is split before its 7, since a hex escape would take that digit too.
  // ED A0 80 would encode a surrogate, which UTF-8 forbids, so its bytes are shown one by one.
  const Case cases[] = {
      {"ic7", "\"ic7\""},
      {"", "\"\""},
      {"a b", "\"a b\""},
      {"a\tb\nc", "\"a\\tb\\nc\""},
      {"say \"hi\" \\o/", "\"say \\\"hi\\\" \\\\o/\""},
      {"\x01\x1f\x7f", "\"<U+0001><U+001F><U+007F>\""},
      {"ic\xc2\xa0"
       "7",
       "\"ic<U+00A0>7\""},
      {"\xc2\x85\xc2\xad\xe2\x80\x8b\xef\xbb\xbf", "\"<U+0085><U+00AD><U+200B><U+FEFF>\""},
      {"caf\xc3\xa9 \xe2\x82\xac \xf4\x8f\xbf\xbf",
       "\"caf\xc3\xa9 \xe2\x82\xac \xf4\x8f\xbf\xbf\""},
      {"caf\xe9", "\"caf<0xE9>\""},
      {"\xe2\x82", "\"<0xE2><0x82>\""},
      {"\xed\xa0\x80", "\"<0xED><0xA0><0x80>\""},
  };
  for (const Case& c : cases) EXPECT_EQ(in_quotes(c.text), c.shown) << c.shown;
}

TEST(CharactersTest, CharactersAsAnEditorCountsThem) {
  struct Case {
    std::string text;
    std::size_t count;
    std::size_t offset_of_second;
  };
  const Case cases[] = {
      {"", 0, 0},          {"ab", 2, 1},
      {"\xc3\xa9x", 2, 2}, {"\xf0\x9f\x8e\xb2\xf0\x9f\x8e\xb2", 2, 4},
      {"\xe9\xe9", 2, 1},   // each invalid byte is one
      {"\xe2\x82x", 3, 1},  // a sequence cut short is a byte each
      {"\t\x01\r", 3, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(character_count(c.text), c.count) << testing::PrintToString(c.text);
    // Index 1 is past the end of the empty text, where the offset stays at 0, the text's size.
    EXPECT_EQ(character_offset(c.text, 1), c.offset_of_second) << testing::PrintToString(c.text);
  }
}

TEST(CharactersTest, Windows1252Characters) {
  struct Case {
    unsigned char byte;
    std::string character;
  };
  // ASCII bytes and the bytes that Windows-1252 leaves unassigned, such as 0x81, give an empty
  // string. From 0xA0 up the byte equals the code point: 0xE9 is U+00E9, in UTF-8 C3 A9.
  const Case cases[] = {
      {0x41, ""},
      {0x7f, ""},
      {0x80, "\xe2\x82\xac"},
      {0x81, ""},
      {0x8d, ""},
      {0x8f, ""},
      {0x90, ""},
      {0x93, "\xe2\x80\x9c"},
      {0x9d, ""},
      {0x9f, "\xc5\xb8"},
      {0xa0, "\xc2\xa0"},
      {0xe9, "\xc3\xa9"},
      {0xff, "\xc3\xbf"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(windows_1252_character(c.byte), c.character) << static_cast<int>(c.byte);
}

TEST(CharactersTest, WideForms) {
  struct Case {
    std::string bytes;
    std::string form;
  };
  // The UTF-32 little-endian mark begins with the UTF-16 one, FF FE, so the longer mark has to
  // win. An explicit length keeps the zero bytes in a string.
  const Case cases[] = {
      {"\xff\xfe", "UTF-16 (little-endian, with a byte-order mark)"},
      {"\xfe\xff:\0", "UTF-16 (big-endian, with a byte-order mark)"},
      {std::string("\xff\xfe\0\0:\0\0\0", 8), "UTF-32 (little-endian, with a byte-order mark)"},
      {std::string("\0\0\xfe\xff\0\0\0:", 8), "UTF-32 (big-endian, with a byte-order mark)"},
      {std::string(":\0z\0z\0", 6), "UTF-16 (little-endian)"},
      {std::string("\0:\0z\0z", 6), "UTF-16 (big-endian)"},
      {std::string(":\0\0\0z\0\0\0", 8), "UTF-32 (little-endian)"},
      {std::string("\0\0\0:\0\0\0z", 8), "UTF-32 (big-endian)"},
      // Three pairs in four must hold their zero on the same side.
      {std::string(":\0z\0z\0ab", 8), "UTF-16 (little-endian)"},
      {std::string(":\0z\0abcd", 8), ""},
      {std::string("x\0", 2), ""},
      {"\xef\xbb\xbf:zz0:x\r\n", ""},
      {":zz0:x\r\n", ""},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(wide_form(c.bytes), c.form) << testing::PrintToString(c.bytes);
}

}  // namespace
}  // namespace findings
