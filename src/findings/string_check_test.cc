#include "findings/string_check.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "findings/test_fixtures.h"
#include "strings/entries.h"
#include "strings/keys.h"
#include "strings/locate.h"
#include "strings/text_file.h"
#include "test_support.h"

namespace findings {

void PrintTo(const Finding& finding, std::ostream* out) {
  *out << "{" << finding.line << ", " << finding.column << ", "
       << (finding.severity == Severity::error ? "E" : "W") << ", \"" << finding.message << "\"}";
}

namespace {

constexpr Severity E = Severity::error;
constexpr Severity W = Severity::warning;
using Findings = std::vector<Finding>;

// The fixed keys and the topic, then every aspect key.
const std::size_t complete_lines =
    std::size(strings::fixed_keys) + 1 + strings::every_aspect_key().size();
// count times U+00E9, two bytes each.
std::string e_acute_times(std::size_t count) {
  std::string out;
  for (std::size_t i = 0; i < count; ++i) out += "\xc3\xa9";
  return out;
}

// ASCII text as UTF-16 (or, with four bytes, UTF-32), each byte with zero
// bytes after it or before it.
std::string utf16(const std::string& ascii, bool big_endian, std::size_t unit = 2) {
  std::string out;
  const std::string zeros(unit - 1, '\0');
  for (char c : ascii) {
    if (big_endian) out += zeros;
    out += c;
    if (!big_endian) out += zeros;
  }
  return out;
}

// Each fixture is a few lines put before a complete file, or after it when
// at_end is set; then their line numbers count from the first line after it.
// Every finding has the LINE:COLUMN that an editor jumps to.
TEST_F(StringCheckTest, FindingsOfSmallFixtures) {
  struct Case {
    std::string lines;
    Findings expected;
    bool at_end = false;
    std::string omit = "";
  };
  const std::string wide(79, 'x');
  // The highest key of the last aspect, the last that a culture prints.
  const std::string last_key = strings::every_aspect_key().back();
  const std::string nothing = " before the colon: the line defines nothing";
  const std::string unprinted = " looks like an aspect key, but no culture prints it: ";
  const std::string lf = "LF without CR: the program does not end the line there";
  const std::string twice = " exactly (same key, same text): the program prints the text twice";
  const std::string as_1252 = ": it looks like Windows-1252, where it is ";
  const Case cases[] = {
      // Lines that define nothing but look as if they meant to.
      {" :ic7:x\r\n", {{1, 1, E, "blank" + nothing}}},
      {"# ok\r\n\t:ic7:x\r\n", {{2, 1, E, "a tab" + nothing}}},
      // Invisible characters before the colon; the first that is not a
      // blank is named.
      {"\xef\xbb\xbf:zz0:x\r\n", {{1, 1, E, "a byte-order mark (U+FEFF)" + nothing}}},
      {" \xc2\xa0:ic7:x\r\n", {{1, 1, E, "a no-break space (U+00A0)" + nothing}}},
      {"\x01:ic7:x\r\n", {{1, 1, E, "byte 0x01" + nothing}}},
      {std::string("\0:ic7:x\r\n", 9), {{1, 1, E, "byte 0x00" + nothing}}},
      {"\xe2\x80\x83:ic7:x\r\n", {{1, 1, E, "a space (U+2003)" + nothing}}},
      // Both ends of the spaces U+2000 to U+200A, and visible characters
      // that share their first bytes.
      {"\xe2\x80\x80:ic7:x\r\n\xe2\x80\x8a:ic7:x\r\n",
       {{1, 1, E, "a space (U+2000)" + nothing}, {2, 1, E, "a space (U+200A)" + nothing}}},
      {"\xe2\x84\x80:ic7:x\r\n\xe2\x81\x80:ic7:x\r\n\xe2\x80\x90:ic7:x\r\n", {}},
      {"\xe2\x80\x8b\xe3\x80\x80:ic7:x\r\n", {{1, 1, E, "a zero-width space (U+200B)" + nothing}}},
      {"\xc2\xad\xe2\x80\x8e:ic7:x\r\n", {{1, 1, E, "a soft hyphen (U+00AD)" + nothing}}},
      // Visible text before a colon makes a comment.
      {"\xef\xbb\xbf# comment: fine\r\n# note \xc2\xa0: fine\r\n\xc2\xa0x:ic7:y\r\n", {}},
      {":ic7 text\r\n", {{1, 1, E, "no second colon: the line defines nothing"}}},
      {":\r\n", {{1, 1, E, "no second colon: the line defines nothing"}}},
      {"# comment: fine\r\n\r\nic7:not an entry, a comment\r\n", {}},
      // Line ends as the loader reads them; an editor counts the LFs, and
      // where the program counts otherwise the message says so.
      {":ic7:a\r:ic8:b\r\n",
       {{1, 7, E, "CR followed by 0x3A instead of LF: the program drops that byte"}}},
      {"\xc3\xa9:ic7:a\r:ic8:\xc3\xa9\r:ic9:c\r\n",  // CR alone: one line to an editor
       {{1, 8, E, "CR followed by 0x3A instead of LF: the program drops that byte"},
        {1, 15, E,
         "CR followed by 0x3A instead of LF: the program drops that byte (the program counts it "
         "as line 2)"}}},
      {"# a\r\r\n# b\r\n",
       {{1, 4, E, "CR followed by 0x0D instead of LF: the program drops that byte"},
        {1, 6, E, lf + " (the program counts it as line 2)"}}},
      {"# one\n:ic7:two\r\n", {{1, 6, E, lf}}},
      {"# one\n# two\r\n :ic7:x\r\n\xc2\xa0:ic8:y\r\n",
       {{1, 6, E, lf},
        {3, 1, E, "blank" + nothing + " (the program counts it as line 2)"},
        {4, 1, E, "a no-break space (U+00A0)" + nothing + " (the program counts it as line 3)"}}},
      {":ic7:more", {{1, 1, E, "the last line has no line end: the program ignores it"}}, true},
      {"\n",
       {{1, 1, W, "only blanks or LFs after the last line end: the program ignores them"}},
       true},
      {"# last\r", {{1, 7, W, "the file ends in CR without LF"}}, true},
      {"\x1a",
       {{1, 1, W, "a Ctrl-Z (0x1A) after the last line end: the program ignores it"}},
       true},
      {"\x1a\x1a", {{1, 1, E, "the last line has no line end: the program ignores it"}}, true},
      // Bytes and widths; columns count characters, and a byte that is no
      // part of valid UTF-8 counts as one.
      {":ic7:caf\xe9\r\n",
       {{1, 9, W, "invalid UTF-8 (byte 0xE9)" + as_1252 + "\"\xc3\xa9\"; save the file as UTF-8"}}},
      {":ic7:\x93quoted\x94\r\n",
       {{1, 6, W,
         "invalid UTF-8 (byte 0x93)" + as_1252 + "\"\xe2\x80\x9c\"; save the file as UTF-8"}}},
      {"# \xa0\r\n",
       {{1, 3, W, "invalid UTF-8 (byte 0xA0)" + as_1252 + "\"<U+00A0>\"; save the file as UTF-8"}}},
      {"# \x80\r\n",
       {{1, 3, W,
         "invalid UTF-8 (byte 0x80)" + as_1252 + "\"\xe2\x82\xac\"; save the file as UTF-8"}}},
      {"# \x81\r\n", {{1, 3, W, "invalid UTF-8 (byte 0x81)"}}},      // undefined in Windows-1252
      {"# \xc0\xaf\r\n", {{1, 3, W, "invalid UTF-8 (byte 0xC0)"}}},  // overlong
      {"# \xed\xa0\x80\r\n", {{1, 3, W, "invalid UTF-8 (byte 0xED)"}}},  // surrogate
      {"# \xf4\x90\x80\x80\r\n", {{1, 3, W, "invalid UTF-8 (byte 0xF4)"}}},
      {"# \xf4\x8f\xbf\xbf \xf0\x90\x80\x80\r\n", {}},  // U+10FFFF and U+10000
      {"# \xf5\x80\x80\x80\r\n", {{1, 3, W, "invalid UTF-8 (byte 0xF5)"}}},
      {"# \xe2\x82\xac \xe2\x82\r\n", {{1, 5, W, "invalid UTF-8 (byte 0xE2)"}}},  // cut short
      {"# caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb2\r\n", {}},
      {"# \xe9\xe9\x01\r\n",
       {{1, 3, W, "invalid UTF-8 (byte 0xE9)" + as_1252 + "\"\xc3\xa9\"; save the file as UTF-8"},
        {1, 5, W, "byte 0x01 is a control character"}}},
      {"# a\tb\x01\r\n", {{1, 4, W, "byte 0x09 is a control character"}}},
      {"# \xc3\xa9\x7f\r\n", {{1, 4, W, "byte 0x7F is a control character"}}},
      {std::string("# a\0b\r\n", 7), {{1, 4, W, "byte 0x00 is a control character"}}},
      // A zero byte cuts what the program sees of a line.
      {std::string(":ic7:a\0b\r\n", 10), {{1, 7, E, "zero byte: the program cuts the line there"}}},
      {std::string(":ic\0 7:x\r\n", 10),
       {{1, 1, E, "no second colon: the line defines nothing"},
        {1, 4, E, "zero byte: the program cuts the line there"}}},
      {":ic7:\xc3\xa9\nx\r\n", {{1, 7, E, lf}}},
      // A text too wide is shown at its first character past the limit.
      {":ic7:" + wide + "\r\n", {{1, 84, W, "text is 79 characters wide (limit 78)"}}},
      {":ic7:" + wide.substr(1) + "\r\n:ic7:" + std::string(60, 'y') + "\r\n", {}},
      {":ic7:" + e_acute_times(78) + "\r\n", {}},
      {":ic7:" + e_acute_times(79) + "\r\n", {{1, 84, W, "text is 79 characters wide (limit 78)"}}},
      {":ic7:" + wide.substr(1) + "\xe9\r\n",
       {{1, 84, W, "invalid UTF-8 (byte 0xE9)" + as_1252 + "\"\xc3\xa9\"; save the file as UTF-8"},
        {1, 84, W, "text is 79 characters wide (limit 78)"}}},
      {":ic7:" + wide + "\n" + wide + "\r\n",  // the first of the widest
       {{1, 84, W, "text is 79 characters wide (limit 78)"}, {1, 85, E, lf}}},
      {":ic7:short\n" + wide + "\r\n",
       {{1, 11, E, lf},
        {2, 79, W, "text is 79 characters wide (limit 78) (the program counts it as line 1)"}}},
      {":ic7:" + wide + "\n" + wide + "x\nshort\r\n",
       {{1, 85, E, lf},
        {2, 79, W, "text is 80 characters wide (limit 78) (the program counts it as line 1)"}}},
      {"# " + wide + wide + "\r\n", {}},  // comments are never printed
      // Keys that look like aspect keys but are none, quoted with what does
      // not show escaped.
      {":IC7:x\r\n", {{1, 2, W, "\"IC7\"" + unprinted + "aspect codes are lower case"}}},
      {":ic13:x\r\n", {{1, 2, W, "\"ic13\"" + unprinted + "ic runs from 2 to 12"}}},
      {":pm0:x\r\n", {{1, 2, W, "\"pm0\"" + unprinted + "pm runs from 1 to 10"}}},
      {":hl19:x\r\n", {{1, 2, W, "\"hl19\"" + unprinted + "hl runs from 3 to 18"}}},
      {":ic07:x\r\n", {{1, 2, W, "\"ic07\"" + unprinted + "aspect values have no leading zeros"}}},
      {":ic 7:x\r\n:ic7 :x\r\n: ic7:x\r\n:ic+7:x\r\n:ic\t7:x\r\n",
       {{1, 2, W, "\"ic 7\"" + unprinted + "aspect keys hold no blanks or signs"},
        {2, 2, W, "\"ic7 \"" + unprinted + "aspect keys hold no blanks or signs"},
        {3, 2, W, "\" ic7\"" + unprinted + "aspect keys hold no blanks or signs"},
        {4, 2, W, "\"ic+7\"" + unprinted + "aspect keys hold no blanks or signs"},
        {5, 2, W, "\"ic\\t7\"" + unprinted + "aspect keys hold no blanks or signs"},
        {5, 4, W, "byte 0x09 is a control character"}}},
      {":ic\xc2\xa0"
       "7:x\r\n:ic7\xe2\x80\x8a:x\r\n:\xe2\x80\x8bic7:x\r\n",
       {{1, 2, W, "\"ic<U+00A0>7\"" + unprinted + "aspect keys hold no invisible characters"},
        {2, 2, W, "\"ic7<U+200A>\"" + unprinted + "aspect keys hold no invisible characters"},
        {3, 2, W, "\"<U+200B>ic7\"" + unprinted + "aspect keys hold no invisible characters"}}},
      {":IC\x01"
       "7:x\r\n",
       {{1, 2, W, "\"IC<U+0001>7\"" + unprinted + "aspect codes are lower case"},
        {1, 4, W, "byte 0x01 is a control character"}}},
      {":ci7:x\r\n", {{1, 2, W, "\"ci7\"" + unprinted + "ci is no aspect code"}}},
      // The first and last letters of both cases.
      {":az7:x\r\n:ZA7:x\r\n",
       {{1, 2, W, "\"az7\"" + unprinted + "az is no aspect code"},
        {2, 2, W, "\"ZA7\"" + unprinted + "za is no aspect code"}}},
      // Help topics, fixed keys and other keys that are not aspect-like.
      {":ha:x\r\n:hw:x\r\n:hpx:x\r\n:zz2:x\r\n:ZZ9:x\r\n:ic:x\r\n:icx:x\r\n:ic-:x\r\n::x\r\n"
       ":7ic:x\r\n:ic7a:x\r\n:`a7:x\r\n:a{7:x\r\n:@a7:x\r\n:A[7:x\r\n:ic\"7:x\r\n",
       {}},
      // A line that repeats an earlier entry line, the paste-over mistake;
      // the same text under another key, and repeated empty texts, are not.
      {":ic7:same\r\n:ic7:other\r\n:ic8:same\r\n:ic7:same\r\n:hp:\r\n:hp:\r\n:ic7:same\r\n",
       {{4, 1, W, "line 4 repeats line 1" + twice}, {7, 1, W, "line 7 repeats line 1" + twice}}},
      {":ic7:a\r\n# x\ny\r\n:ic7:a\r\n",
       {{2, 4, E, lf},
        {4, 1, W, "line 4 repeats line 1" + twice + " (the program counts it as line 3)"}}},
      {std::string(":ic7:a\0b\r\n:ic7:a\0c\r\n", 20),
       {{1, 7, E, "zero byte: the program cuts the line there"},
        {2, 1, W, "line 2 repeats line 1" + twice},
        {2, 7, E, "zero byte: the program cuts the line there"}}},
      // Keys the program asks for.
      {"", {{0, 0, E, "no entry for zz0 (the header)"}}, false, "zz0"},
      {"", {{0, 0, E, "no entry for zz1 (the continue prompt)"}}, false, "zz1"},
      {"", {{0, 0, E, "no entry for zz3 (the text printed for a missing key)"}}, false, "zz3"},
      {"",
       {{0, 0, E, "no entry for zz4 (the message that a report file cannot be created)"}},
       false,
       "zz4"},
      {"", {{0, 0, E, "no entry for zz5 (the prompt to press Enter)"}}, false, "zz5"},
      {"", {{0, 0, E, "no entry for the help topic hp (listed by -h)"}}, false, "hp"},
      {":hp1:x\r\n",  // hp1 serves the topic, but is no aspect key either
       {{1, 2, W, "\"hp1\"" + unprinted + "hp is no aspect code"}},
       false,
       "hp"},
      {":hpx:x\r\n", {}, false, "hp"},
      {"", {{0, 0, E, "no entry for ic2"}}, false, "ic2"},
      {"", {{0, 0, E, "no entry for pm10"}}, false, "pm10"},
      {"", {{0, 0, E, "no entry for hl18"}}, false, "hl18"},
      {"", {{0, 0, E, "no entry for " + last_key}}, false, last_key},
      {":IC7:x\r\n",
       {{1, 2, W, "\"IC7\"" + unprinted + "aspect codes are lower case"},
        {0, 0, E, "no entry for ic7"}},
       false,
       "ic7"},
      // Keys are compared whole: an entry with an empty text still counts.
      {":zz0:\r\n", {}, false, "zz0"},
  };
  for (const Case& c : cases) {
    std::string base = complete_file(c.omit);
    Findings expected = c.expected;
    if (c.at_end)
      for (Finding& f : expected)
        if (f.line != 0) f.line += complete_lines;
    EXPECT_EQ(check(c.at_end ? base + c.lines : c.lines + base).findings, expected)
        << testing::PrintToString(c.lines);
  }
}

// The keys an aspect lacks, in runs, as one finding for the aspect.
TEST_F(StringCheckTest, MissingAspectKeysOnePerAspect) {
  struct Case {
    std::vector<std::string> omit;
    Findings expected;
  };
  const Case cases[] = {
      {{"ic2", "ic4", "ic5", "ic6", "ic12"},
       {{0, 0, E, "no entries for ic2, ic4 to ic6 and ic12"}}},
      {{"ic11", "ic12", "hl3", "hl4"},
       {{0, 0, E, "no entries for ic11 to ic12"}, {0, 0, E, "no entries for hl3 to hl4"}}},
      {{"at3", "we1", "we6"},
       {{0, 0, E, "no entries for we1 and we6"}, {0, 0, E, "no entry for at3"}}},
  };
  for (const Case& c : cases) {
    std::string file;
    std::istringstream lines(complete_file());
    for (std::string line; std::getline(lines, line);) {
      std::string key = line.substr(1, line.find(':', 1) - 1);
      if (std::find(c.omit.begin(), c.omit.end(), key) == c.omit.end()) file += line + "\n";
    }
    EXPECT_EQ(check(file).findings, c.expected) << testing::PrintToString(c.omit);
  }
}

TEST_F(StringCheckTest, FilesTheProgramCannotLoad) {
  struct Case {
    std::string bytes;
    Findings expected;
  };
  const std::string no_line = ": the program finds no line and answers \"Cannot load\"";
  const std::string bytewise = ": the program reads bytes, not UTF-16";
  const std::string save = "; save it as UTF-8 or ASCII with CR LF line ends";
  const Case cases[] = {
      {"", {{0, 0, E, "the file is empty" + no_line}}},
      {":zz0:a\n:zz1:b\n", {{0, 0, E, "lines end in LF alone, without CR" + no_line}}},
      {":zz0:no line end", {{0, 0, E, "no CR in the file" + no_line}}},
      {std::string("x\0", 2), {{0, 0, E, "no CR in the file" + no_line}}},
      // However many lines it has, a file saved as UTF-16 gets one finding.
      {"\xff\xfe" + utf16(complete_file(), false),
       {{0, 0, E, "the file is UTF-16 (little-endian, with a byte-order mark)" + bytewise + save}}},
      {"\xfe\xff" + utf16(complete_file(), true),
       {{0, 0, E, "the file is UTF-16 (big-endian, with a byte-order mark)" + bytewise + save}}},
      {utf16(complete_file(), false),
       {{0, 0, E, "the file is UTF-16 (little-endian)" + bytewise + save}}},
      {utf16(":zz0:a\n:zz1:\xc3\xa9\n", true),
       {{0, 0, E, "the file is UTF-16 (big-endian)" + no_line + save}}},
      {std::string("\xff\xfe\0\0", 4) + utf16(complete_file(), false, 4),
       {{0, 0, E,
         "the file is UTF-32 (little-endian, with a byte-order mark): the program reads bytes, "
         "not UTF-32" +
             save}}},
      {utf16(complete_file(), true, 4),
       {{0, 0, E, "the file is UTF-32 (big-endian): the program reads bytes, not UTF-32" + save}}},
      {std::string(1024 * 1024 + 1, 'x'),
       {{0, 0, E,
         "the file is 1,048,577 bytes: the program refuses files over 1,048,576 bytes and "
         "answers \"Cannot load\""}}},
  };
  for (const Case& c : cases) {
    CheckResult result = check(c.bytes);
    EXPECT_EQ(result.findings, c.expected);
    EXPECT_FALSE(result.unreadable);
    EXPECT_EQ(check_exit_status(result), 1);
  }
}

// The page hands its bytes straight in: they give what the same bytes
// read from a file give, the file too large among them.
TEST_F(StringCheckTest, BytesGiveWhatTheirFileGives) {
  for (const std::string& bytes :
       {complete_file(), std::string(), std::string(":zz0:x\n"), std::string("\r\n\xff\t\r\n"),
        utf16(complete_file(), false, 2), std::string(1024 * 1024 + 1, 'x')}) {
    const CheckResult from_file = check(bytes);
    const CheckResult from_bytes = check_string_bytes(bytes);
    EXPECT_EQ(from_bytes.findings, from_file.findings) << bytes.size();
    EXPECT_EQ(from_bytes.unreadable, from_file.unreadable) << bytes.size();
    EXPECT_FALSE(from_bytes.unreadable);
  }
}

TEST_F(StringCheckTest, UnreadableFiles) {
  CheckResult missing = check_string_file(platform, "missing.str");
  EXPECT_TRUE(missing.unreadable);
  EXPECT_EQ(missing.findings,
            Findings({{0, 0, E, "cannot open the file: No such file or directory"}}));
  using Step = console::MemoryPlatform::Step;
  for (Step step : {Step::seek_end, Step::tell, Step::seek_start, Step::read, Step::close}) {
    platform.failing_step["culture.str"] = step;
    CheckResult result = check(complete_file());
    EXPECT_TRUE(result.unreadable);
    EXPECT_EQ(result.findings, Findings({{0, 0, E, "cannot read the file: Input/output error"}}));
    EXPECT_EQ(check_exit_status(result), 2);
  }
}

TEST_F(StringCheckTest, TraditionalLimits) {
  std::string base = complete_file();
  auto padded_to = [&](std::size_t size) {
    return base + "#" + std::string(size - base.size() - 3, '-') + "\r\n";
  };
  EXPECT_EQ(check(padded_to(32767)).findings, Findings{});
  EXPECT_EQ(check(padded_to(32768)).findings,
            Findings({{0, 0, W,
                       "the file is 32,768 bytes, over the traditional limit of 32,767 (this "
                       "program loads up to 1,048,576)"}}));
  CheckResult at_most = check(padded_to(1024 * 1024));
  EXPECT_EQ(at_most.findings.size(), 1u);
  EXPECT_EQ(check_exit_status(at_most), 0);

  auto lines_in_all = [&](std::size_t lines) {
    std::string out = base;
    for (std::size_t i = complete_lines; i < lines; ++i) out += "\r\n";
    return out;
  };
  EXPECT_EQ(check(lines_in_all(599)).findings, Findings{});
  EXPECT_EQ(check(lines_in_all(600)).findings,
            Findings({{0, 0, W,
                       "the file has 600 lines, over the traditional limit of 599 (this program "
                       "takes any number)"}}));
}

// One finding for each fixed key, the topic and each aspect.
TEST_F(StringCheckTest, AFileWithoutEntriesMissesEveryKey) {
  Findings findings = check("# nothing here\r\n").findings;
  ASSERT_EQ(findings.size(), test_support::missing_key_findings());
  EXPECT_EQ(findings[5].message, "no entry for the help topic hp (listed by -h)");
  EXPECT_EQ(findings[6].message, "no entries for ic2 to ic12");
  const strings::AspectKeys& last = strings::aspect_keys[strings::aspect_count - 1];
  const std::string code = last.code;
  EXPECT_EQ(findings.back().message, "no entries for " + code + std::to_string(last.lowest()) +
                                         " to " + code + std::to_string(last.highest()));
}

TEST_F(StringCheckTest, TouchesNoneOfTheProgramsTables) {
  set_string_file(":zz0:program\r\n");
  strings::StringFile program;
  ASSERT_TRUE(strings::load_string_file(program, platform));
  platform.files["other.str"] = complete_file();
  check_string_file(platform, "other.str");
  ASSERT_EQ(program.entry_count(), 1u);
  EXPECT_STREQ(program.entry_at(0).text, "program");
}

TEST_F(StringCheckTest, ShippedFileHasNoFindings) {
  std::string shipped = test_support::shipped_string_file();
  ASSERT_FALSE(shipped.empty());
  CheckResult result = check(shipped);
  EXPECT_EQ(result.findings, Findings{});
  EXPECT_EQ(check_exit_status(result), 0);
}

}  // namespace
}  // namespace findings
