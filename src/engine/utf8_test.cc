/*
 * Checks the UTF-8 functions mostly with tables of cases, each run through a loop that streams the
 * failing input into the message. The expected sequences are spelled out as bytes, so the decoder
 * and the encoder are each held to fixed values and not just to one another. The tests share no
 * state and can run in any order.
 */
#include "engine/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// Each case sits on one side of an edge of the table of well-formed
// sequences: the ranges of the lead byte, of the second byte after the
// leads that narrow it, and of the continuation bytes.
TEST(Utf8, SequenceLengthAtEveryEdge) {
  struct Case {
    std::string text;
    std::size_t length;
  };
  // The null needs an explicit length, as a string made from a bare literal would end before it.
  // The other literals hold no null byte.
  const Case cases[] = {
      {std::string("\0", 1), 1},
      {"\x7f", 1},
      {"\x80\x80", 0},
      {"\xbf\x80", 0},
      {"\xc1\xbf", 0},
      {"\xc2\x80", 2},
      {"\xc2\x7f", 0},
      {"\xc2\xbf", 2},
      {"\xc2\xc0", 0},
      {"\xdf\xbf", 2},
      {"\xe0\x9f\xbf", 0},
      {"\xe0\xa0\x80", 3},
      {"\xe0\xbf\xbf", 3},
      {"\xe1\x80\x80", 3},
      {"\xec\xbf\xbf", 3},
      {"\xed\x80\x80", 3},
      {"\xed\x9f\xbf", 3},
      {"\xed\xa0\x80", 0},
      {"\xee\x80\x80", 3},
      {"\xef\xbf\xbf", 3},
      {"\xef\xbf\x7f", 0},
      {"\xef\xbf\xc0", 0},
      {"\xef\xc0\x80", 0},
      {"\xf0\x8f\xbf\xbf", 0},
      {"\xf0\x90\x80\x80", 4},
      {"\xf0\xbf\xbf\xbf", 4},
      {"\xf1\x80\x80\x80", 4},
      {"\xf3\xbf\xbf\xbf", 4},
      {"\xf4\x80\x80\x80", 4},
      {"\xf4\x8f\xbf\xbf", 4},
      {"\xf4\x90\x80\x80", 0},
      {"\xf4\x8f\xbf\x7f", 0},
      {"\xf4\x8f\xbf\xc0", 0},
      {"\xf4\x8f\x7f\xbf", 0},
      {"\xf5\x80\x80\x80", 0},
      {"\xff\x80\x80\x80", 0},
      // Cut short by the end of the text.
      {"\xc2", 0},
      {"\xe0\xa0", 0},
      {"\xf0\x90\x80", 0},
  };
  // PrintToString writes unprintable bytes as escapes, so a failure names its sequence legibly.
  for (const Case& c : cases)
    EXPECT_EQ(utf8_sequence_length(c.text, 0), c.length) << testing::PrintToString(c.text);
}

TEST(Utf8, SequenceLengthLooksFromItsPlaceOnly) {
  // One ASCII letter, a whole three-byte character at 1, and at 4 the first two bytes of another.
  const std::string text = "a\xe2\x82\xac\xe2\x82";
  EXPECT_EQ(utf8_sequence_length(text, 0), 1u);
  EXPECT_EQ(utf8_sequence_length(text, 1), 3u);
  // The middle of the character: 0x82 cannot lead, even though a valid lead stands before it.
  EXPECT_EQ(utf8_sequence_length(text, 2), 0u);
  EXPECT_EQ(utf8_sequence_length(text, 4), 0u);
}

TEST(Utf8, WholeTexts) {
  struct Case {
    std::string text;
    bool valid;
  };
  // The invalid ones are, in order, a three-byte lead with nothing after it, a two-byte lead cut
  // short, a stray continuation after a whole character, and a surrogate with ASCII behind it.
  // Empty text counts as valid.
  const Case cases[] = {
      {"", true},
      {"Ab 1", true},
      {"\x7f\xc2\x80\xe0\xa0\x80\xf0\x90\x80\x80\xf4\x8f\xbf\xbf", true},
      {"caf\xc3\xa9", true},
      {"caf\xe9", false},
      {"caf\xc3", false},
      {"\xc3\xa9\x80", false},
      {"\xed\xa0\x80z", false},
  };
  for (const Case& c : cases) EXPECT_EQ(is_utf8(c.text), c.valid) << testing::PrintToString(c.text);
}

TEST(Utf8, CharacterOfEachLength) {
  struct Case {
    std::string sequence;
    char32_t character;
  };
  // Neighbours such as 0x7f and 0x80, 0x7ff and 0x800, or 0xffff and 0x10000 straddle the points
  // where the length grows and the lead gives up another bit or more to mark it.
  const Case cases[] = {
      {std::string("\0", 1), 0},
      {"\x7f", 0x7f},
      {"\xc2\x80", 0x80},
      {"\xc3\xa9", 0xe9},
      {"\xdf\xbf", 0x7ff},
      {"\xe0\xa0\x80", 0x800},
      {"\xe2\x80\xae", 0x202e},
      {"\xef\xbf\xbd", 0xfffd},
      {"\xef\xbf\xbf", 0xffff},
      {"\xf0\x90\x80\x80", 0x10000},
      {"\xf0\x9f\x8c\x8d", 0x1f30d},
      {"\xf4\x8f\xbf\xbf", 0x10ffff},
  };
  for (const Case& c : cases)
    EXPECT_EQ(utf8_character(c.sequence), c.character) << testing::PrintToString(c.sequence);
}

TEST(Utf8, ControlsAndTheirNeighbours) {
  struct Case {
    char32_t character;
    bool c1;
    bool bidi;
  };
  // 0x2029 and 0x202f sit just outside the first bidirectional range, 0x2065 and 0x206a just
  // outside the second.
  const Case cases[] = {
      {0x7f, false, false},   {0x80, true, false},   {0x9f, true, false},   {0xa0, false, false},
      {0x2029, false, false}, {0x202a, false, true}, {0x202e, false, true}, {0x202f, false, false},
      {0x2065, false, false}, {0x2066, false, true}, {0x2069, false, true}, {0x206a, false, false},
  };
  for (const Case& c : cases) {
    // C++20 deletes the narrow stream's operator for char32_t, hence the cast.
    EXPECT_EQ(is_c1_control(c.character), c.c1) << std::hex << static_cast<unsigned>(c.character);
    EXPECT_EQ(is_bidi_control(c.character), c.bidi)
        << std::hex << static_cast<unsigned>(c.character);
  }
}

TEST(Utf8, NoncharactersAndTheirNeighbours) {
  // 0x1fffe and 0x10ffff show that the rule repeats beyond the first plane.
  const char32_t noncharacters[] = {0xfdd0, 0xfdef, 0xfffe, 0xffff, 0x1fffe, 0x10ffff};
  const char32_t characters[] = {0xfdcf, 0xfdf0, 0xfffd, 0xfeff, 0x10000, 0x1fffd, 0x20000};
  // The unary plus promotes c to an integer that the stream can print.
  for (char32_t c : noncharacters) EXPECT_TRUE(is_noncharacter(c)) << std::hex << +c;
  for (char32_t c : characters) EXPECT_FALSE(is_noncharacter(c)) << std::hex << +c;
}

// Each width's edges, read back by utf8_character and measured by
// utf8_sequence_length, so that the writer and the readers agree.
TEST(Utf8, AppendsEveryWidthAsTheReadersReadIt) {
  struct Case {
    char32_t character;
    std::string sequence;
  };
  const Case cases[] = {
      {0x00, std::string("\0", 1)},
      {0x7f, "\x7f"},
      {0x80, "\xc2\x80"},
      {0x7ff, "\xdf\xbf"},
      {0x800, "\xe0\xa0\x80"},
      {0xffff, "\xef\xbf\xbf"},
      {0x10000, "\xf0\x90\x80\x80"},
      {0x10ffff, "\xf4\x8f\xbf\xbf"},
  };
  for (const Case& c : cases) {
    // Text already there shows that the function appends and does not overwrite.
    std::string out = "a";
    append_utf8(out, c.character);
    EXPECT_EQ(out, "a" + c.sequence) << std::hex << static_cast<unsigned>(c.character);
    EXPECT_EQ(utf8_sequence_length(c.sequence, 0), c.sequence.size());
    EXPECT_EQ(utf8_character(c.sequence), c.character);
  }
}

TEST(Utf8, CodePointNamesHaveAtLeastFourDigits) {
  EXPECT_EQ(code_point_name(0), "U+0000");
  EXPECT_EQ(code_point_name(0x1f), "U+001F");
  EXPECT_EQ(code_point_name(0x200b), "U+200B");
  EXPECT_EQ(code_point_name(0xfeff), "U+FEFF");
  EXPECT_EQ(code_point_name(0x1f600), "U+1F600");
  EXPECT_EQ(code_point_name(0x10ffff), "U+10FFFF");
}

}  // namespace
}  // namespace engine
