/*
 * Feeds strings of bytes to the string-file checker and compares what it finds, down to line
 * numbers, order and wording. The large table adds a few lines to a complete file, which by itself
 * gives no findings, so that what is reported comes from the added lines or from a key left out on
 * purpose. The other tests cover files that cannot be loaded or read, the limits on size and line
 * count, and the file that is shipped. Errors give exit status 1, warnings alone 0 and an
 * unreadable file 2.
 */
#include "check/string_check.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "check/test_fixtures.h"
#include "strings/entries.h"
#include "strings/keys.h"
#include "strings/text_file.h"
#include "test_support.h"

namespace check {

// GoogleTest finds this function by argument-dependent lookup, so it has to stay outside the
// unnamed namespace below, where that lookup does not reach. It prints a finding in the form the
// tables use, so a failed comparison shows {1, E, "..."} instead of raw bytes.
void PrintTo(const Finding& finding, std::ostream* out) {
  *out << "{" << finding.line << ", " << (finding.severity == Severity::error ? "E" : "W") << ", \""
       << finding.message << "\"}";
}

namespace {

// Short names keep an expectation on one row: line, severity, message.
constexpr Severity E = Severity::error;
constexpr Severity W = Severity::warning;
using Findings = std::vector<Finding>;

// The fixed keys and the topic, then every aspect key.
const std::size_t complete_lines =
    std::size(strings::fixed_keys) + 1 + strings::every_aspect_key().size();
// count times U+00E9, two bytes each.
std::string e_acute_times(std::size_t count) {
  // The two lengths differ on purpose: 78 of these characters take 156 bytes, so a width counted
  // in bytes would be reported against the limit of 78 while one counted in characters is not.
  std::string out;
  for (std::size_t i = 0; i < count; ++i) out += "\xc3\xa9";
  return out;
}

// Returns an empty string when the file cannot be opened, so the caller has to check for that
// before it trusts the result.
std::string shipped_file() {
  // Binary mode keeps each CR LF as it is on disk; a text mode that translates line ends would
  // hide the very bytes the checker looks at. The path is joined from adjacent literals, so
  // CULTURE_SOURCE_DIR must expand to a string literal.
  std::ifstream in(CULTURE_SOURCE_DIR "/data/culture.str", std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Each fixture is a few lines put before a complete file, or after it when
// at_end is set; then their line numbers count from the first line after it.
TEST_F(StringCheckTest, FindingsOfSmallFixtures) {
  struct Case {
    std::string lines;
    Findings expected;
    bool at_end = false;
    // A key to leave out of the complete file, to see whether its absence is reported.
    std::string omit = "";
  };
  // One character over the limit of 78; wide.substr(1) is exactly 78 and must pass.
  const std::string wide(79, 'x');
  // Columns count from 1, in characters where the line is valid UTF-8 and in bytes where it is
  // not: 0x7F after "# " and a two-byte character is at column 4, but the broken sequence after "#
  // ", a three-byte character and a blank is at column 7. Widths change unit in the same way. An
  // LF inside a text starts the width afresh, so "short" before it adds nothing to the 79. Strings
  // that hold a zero byte are built with an explicit length, since a plain literal would end
  // there. A key defined twice gives no finding.
  const Case cases[] = {
      // Lines that define nothing but look as if they meant to.
      {" :ic7:x\r\n", {{1, E, "blank before the colon: the line defines nothing"}}},
      {"# ok\r\n\t:ic7:x\r\n", {{2, E, "a tab before the colon: the line defines nothing"}}},
      // Invisible characters before the colon; the first that is not a
      // blank is named.
      {"\xef\xbb\xbf:zz0:x\r\n",
       {{1, E, "a byte-order mark (U+FEFF) before the colon: the line defines nothing"}}},
      {" \xc2\xa0:ic7:x\r\n",
       {{1, E, "a no-break space (U+00A0) before the colon: the line defines nothing"}}},
      {"\x01:ic7:x\r\n", {{1, E, "byte 0x01 before the colon: the line defines nothing"}}},
      {std::string("\0:ic7:x\r\n", 9),
       {{1, E, "byte 0x00 before the colon: the line defines nothing"}}},
      {"\xe2\x80\x83:ic7:x\r\n",
       {{1, E, "a space (U+2003) before the colon: the line defines nothing"}}},
      // Both ends of the spaces U+2000 to U+200A, and visible characters
      // that share their first bytes.
      {"\xe2\x80\x80:ic7:x\r\n\xe2\x80\x8a:ic7:x\r\n",
       {{1, E, "a space (U+2000) before the colon: the line defines nothing"},
        {2, E, "a space (U+200A) before the colon: the line defines nothing"}}},
      {"\xe2\x84\x80:ic7:x\r\n\xe2\x81\x80:ic7:x\r\n\xe2\x80\x90:ic7:x\r\n", {}},
      {"\xe2\x80\x8b\xe3\x80\x80:ic7:x\r\n",
       {{1, E, "a zero-width space (U+200B) before the colon: the line defines nothing"}}},
      // Visible text before a colon makes a comment.
      {"\xef\xbb\xbf# comment: fine\r\n# note \xc2\xa0: fine\r\n\xc2\xa0x:ic7:y\r\n", {}},
      {":ic7 text\r\n", {{1, E, "no second colon: the line defines nothing"}}},
      {":\r\n", {{1, E, "no second colon: the line defines nothing"}}},
      {"# comment: fine\r\n\r\nic7:not an entry, a comment\r\n", {}},
      // Line ends as the loader reads them.
      {":ic7:a\r:ic8:b\r\n",
       {{1, E, "CR followed by 0x3A instead of LF: the program drops that byte"}}},
      {"# a\r\r\n# b\r\n",
       {{1, E, "CR followed by 0x0D instead of LF: the program drops that byte"},
        {2, E, "LF without CR at column 1: the program does not end the line there"}}},
      {"# one\n:ic7:two\r\n",
       {{1, E, "LF without CR at column 6: the program does not end the line there"}}},
      {":ic7:more", {{1, E, "the last line has no line end: the program ignores it"}}, true},
      {"\n",
       {{1, W, "only blanks or LFs after the last line end: the program ignores them"}},
       true},
      {"# last\r", {{1, W, "the file ends in CR without LF"}}, true},
      {"\x1a", {{1, W, "a Ctrl-Z (0x1A) after the last line end: the program ignores it"}}, true},
      {"\x1a\x1a", {{1, E, "the last line has no line end: the program ignores it"}}, true},
      // Bytes and widths.
      {":ic7:caf\xe9\r\n", {{1, W, "invalid UTF-8 at column 9 (byte 0xE9)"}}},
      {"# \xc0\xaf\r\n", {{1, W, "invalid UTF-8 at column 3 (byte 0xC0)"}}},      // overlong
      {"# \xed\xa0\x80\r\n", {{1, W, "invalid UTF-8 at column 3 (byte 0xED)"}}},  // surrogate
      {"# \xf4\x90\x80\x80\r\n", {{1, W, "invalid UTF-8 at column 3 (byte 0xF4)"}}},
      {"# \xf4\x8f\xbf\xbf \xf0\x90\x80\x80\r\n", {}},  // U+10FFFF and U+10000
      {"# \xf5\x80\x80\x80\r\n", {{1, W, "invalid UTF-8 at column 3 (byte 0xF5)"}}},
      {"# \xe2\x82\xac \xe2\x82\r\n", {{1, W, "invalid UTF-8 at column 7 (byte 0xE2)"}}},
      {"# caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb2\r\n", {}},
      {"# a\tb\x01\r\n", {{1, W, "byte 0x09 at column 4 is a control character"}}},
      {"# \xc3\xa9\x7f\r\n", {{1, W, "byte 0x7F at column 4 is a control character"}}},
      {std::string("# a\0b\r\n", 7), {{1, W, "byte 0x00 at column 4 is a control character"}}},
      // A zero byte cuts what the program sees of a line.
      {std::string(":ic7:a\0b\r\n", 10),
       {{1, E, "zero byte at column 7: the program cuts the line there"}}},
      {std::string(":ic\0 7:x\r\n", 10),
       {{1, E, "zero byte at column 4: the program cuts the line there"},
        {1, E, "no second colon: the line defines nothing"}}},
      {":ic7:\xc3\xa9\nx\r\n",
       {{1, E, "LF without CR at column 7: the program does not end the line there"}}},
      {":ic7:" + wide + "\r\n", {{1, W, "text is 79 characters wide (limit 78)"}}},
      {":ic7:" + wide.substr(1) + "\r\n:ic7:" + std::string(60, 'y') + "\r\n", {}},
      {":ic7:" + e_acute_times(78) + "\r\n", {}},
      {":ic7:" + e_acute_times(79) + "\r\n", {{1, W, "text is 79 characters wide (limit 78)"}}},
      {":ic7:" + wide.substr(1) + "\xe9\r\n",
       {{1, W, "invalid UTF-8 at column 84 (byte 0xE9)"},
        {1, W, "text is 79 bytes wide (limit 78)"}}},
      {":ic7:short\n" + wide + "\r\n",
       {{1, E, "LF without CR at column 11: the program does not end the line there"},
        {1, W, "text is 79 characters wide (limit 78)"}}},
      {"# " + wide + wide + "\r\n", {}},  // comments are never printed
      // Keys that look like aspect keys but are none.
      {":IC7:x\r\n",
       {{1, W,
         "\"IC7\" looks like an aspect key, but no culture prints it: aspect codes are lower "
         "case"}}},
      {":ic13:x\r\n",
       {{1, W,
         "\"ic13\" looks like an aspect key, but no culture prints it: ic runs from 2 to 12"}}},
      {":pm0:x\r\n",
       {{1, W,
         "\"pm0\" looks like an aspect key, but no culture prints it: pm runs from 1 to 10"}}},
      {":hl19:x\r\n",
       {{1, W,
         "\"hl19\" looks like an aspect key, but no culture prints it: hl runs from 3 to 18"}}},
      {":ic07:x\r\n",
       {{1, W,
         "\"ic07\" looks like an aspect key, but no culture prints it: aspect values have no "
         "leading zeros"}}},
      {":ic 7:x\r\n:ic7 :x\r\n: ic7:x\r\n:ic+7:x\r\n",
       {{1, W,
         "\"ic 7\" looks like an aspect key, but no culture prints it: aspect keys hold no blanks "
         "or signs"},
        {2, W,
         "\"ic7 \" looks like an aspect key, but no culture prints it: aspect keys hold no blanks "
         "or signs"},
        {3, W,
         "\" ic7\" looks like an aspect key, but no culture prints it: aspect keys hold no blanks "
         "or signs"},
        {4, W,
         "\"ic+7\" looks like an aspect key, but no culture prints it: aspect keys hold no blanks "
         "or signs"}}},
      {":ci7:x\r\n",
       {{1, W,
         "\"ci7\" looks like an aspect key, but no culture prints it: ci is no aspect code"}}},
      // The first and last letters of both cases.
      {":az7:x\r\n:ZA7:x\r\n",
       {{1, W, "\"az7\" looks like an aspect key, but no culture prints it: az is no aspect code"},
        {2, W,
         "\"ZA7\" looks like an aspect key, but no culture prints it: za is no aspect code"}}},
      // Help topics, fixed keys and other keys that are not aspect-like.
      {":ha:x\r\n:hw:x\r\n:hpx:x\r\n:zz2:x\r\n:ZZ9:x\r\n:ic:x\r\n:icx:x\r\n:ic-:x\r\n::x\r\n"
       ":7ic:x\r\n:ic7a:x\r\n:`a7:x\r\n:a{7:x\r\n:@a7:x\r\n:A[7:x\r\n",
       {}},
      // Keys the program asks for.
      {"", {{0, E, "no entry for zz0 (the header)"}}, false, "zz0"},
      {"", {{0, E, "no entry for zz1 (the continue prompt)"}}, false, "zz1"},
      {"", {{0, E, "no entry for zz3 (the text printed for a missing key)"}}, false, "zz3"},
      {"",
       {{0, E, "no entry for zz4 (the message that a report file cannot be created)"}},
       false,
       "zz4"},
      {"", {{0, E, "no entry for zz5 (the prompt to press Enter)"}}, false, "zz5"},
      {"", {{0, E, "no entry for the help topic hp (listed by -h)"}}, false, "hp"},
      {":hp1:x\r\n",  // hp1 serves the topic, but is no aspect key either
       {{1, W, "\"hp1\" looks like an aspect key, but no culture prints it: hp is no aspect code"}},
       false,
       "hp"},
      {":hpx:x\r\n", {}, false, "hp"},
      {"", {{0, E, "no entry for the aspect key ic2"}}, false, "ic2"},
      {"", {{0, E, "no entry for the aspect key pm10"}}, false, "pm10"},
      {"", {{0, E, "no entry for the aspect key hl18"}}, false, "hl18"},
      {"", {{0, E, "no entry for the aspect key at12"}}, false, "at12"},
      {":IC7:x\r\n",
       {{1, W,
         "\"IC7\" looks like an aspect key, but no culture prints it: aspect codes are lower case"},
        {0, E, "no entry for the aspect key ic7"}},
       false,
       "ic7"},
      // Keys are compared whole: an entry with an empty text still counts.
      {":zz0:\r\n", {}, false, "zz0"},
  };
  // The whole list is compared, so an extra finding or a different order fails a case just as a
  // missing finding does.
  for (const Case& c : cases) {
    // complete_lines counts a file with every key in it, so a row that sets omit leaves at_end
    // false; otherwise the shift below could be off.
    std::string base = complete_file(c.omit);
    Findings expected = c.expected;
    if (c.at_end)
      for (Finding& f : expected)
        if (f.line != 0) f.line += complete_lines;
    EXPECT_EQ(check(c.at_end ? base + c.lines : c.lines + base).findings, expected)
        << testing::PrintToString(c.lines);
  }
}

// Each of these files gives a single error. None of them holds the keys the program needs, yet no
// missing key is reported, because a file that cannot be loaded is not checked any further.
TEST_F(StringCheckTest, FilesTheProgramCannotLoad) {
  struct Case {
    std::string bytes;
    Findings expected;
  };
  // The tail shared by the messages for files in which no line can be found.
  const std::string no_line = ": the program finds no line and answers \"Cannot load\"";
  // The last file is one byte over 1,048,576. It has no CR either, but its size is what gets
  // reported.
  const Case cases[] = {
      {"", {{0, E, "the file is empty" + no_line}}},
      {":zz0:a\n:zz1:b\n", {{0, E, "lines end in LF alone, without CR" + no_line}}},
      {":zz0:no line end", {{0, E, "no CR in the file" + no_line}}},
      {std::string(1024 * 1024 + 1, 'x'),
       {{0, E,
         "the file is 1,048,577 bytes: the program refuses files over 1,048,576 bytes and "
         "answers \"Cannot load\""}}},
  };
  for (const Case& c : cases) {
    CheckResult result = check(c.bytes);
    EXPECT_EQ(result.findings, c.expected);
    // The bytes were read without trouble, so this is a bad file with status 1, not an unreadable
    // one with status 2.
    EXPECT_FALSE(result.unreadable);
    EXPECT_EQ(check_exit_status(result), 1);
  }
}

// Covers a file that does not exist and then a failure at each stage of reading one that does. The
// two are told apart by "cannot open" and "cannot read", followed by the system's text for the
// error.
TEST_F(StringCheckTest, UnreadableFiles) {
  CheckResult missing = check_string_file("missing.str");
  EXPECT_TRUE(missing.unreadable);
  EXPECT_EQ(missing.findings,
            Findings({{0, E, "cannot open the file: No such file or directory"}}));
  using Step = console::MemoryPlatform::Step;
  // A failed close counts too, even though all the bytes have been read by then.
  for (Step step : {Step::seek_end, Step::tell, Step::seek_start, Step::read, Step::close}) {
    // Each round replaces the step set before, so one step fails at a time. The file itself is
    // complete, which leaves the failure as the only thing to report.
    platform.failing_step["culture.str"] = step;
    CheckResult result = check(complete_file());
    EXPECT_TRUE(result.unreadable);
    EXPECT_EQ(result.findings, Findings({{0, E, "cannot read the file: Input/output error"}}));
    EXPECT_EQ(check_exit_status(result), 2);
  }
}

// Going over a traditional limit is a warning, since this program still loads the file. Each limit
// is tried at its last allowed value and at one more.
TEST_F(StringCheckTest, TraditionalLimits) {
  std::string base = complete_file();
  auto padded_to = [&](std::size_t size) {
    // The 3 stands for the "#" and the CR LF, so the result is exactly size bytes long. size must
    // be at least base.size() + 3, or the unsigned subtraction wraps around. The padding is a
    // comment because a comment may be of any width.
    return base + "#" + std::string(size - base.size() - 3, '-') + "\r\n";
  };
  EXPECT_EQ(check(padded_to(32767)).findings, Findings{});
  EXPECT_EQ(check(padded_to(32768)).findings,
            Findings({{0, W,
                       "the file is 32,768 bytes, over the traditional limit of 32,767 (this "
                       "program loads up to 1,048,576)"}}));
  // The largest size that still loads; its one finding is a warning, which leaves the exit status
  // at 0.
  CheckResult at_most = check(padded_to(1024 * 1024));
  EXPECT_EQ(at_most.findings.size(), 1u);
  EXPECT_EQ(check_exit_status(at_most), 0);

  auto lines_in_all = [&](std::size_t lines) {
    std::string out = base;
    // The complete file already has complete_lines lines, and each CR LF adds an empty one, which
    // defines nothing and gives no finding.
    for (std::size_t i = complete_lines; i < lines; ++i) out += "\r\n";
    return out;
  };
  EXPECT_EQ(check(lines_in_all(599)).findings, Findings{});
  EXPECT_EQ(check(lines_in_all(600)).findings,
            Findings({{0, W,
                       "the file has 600 lines, over the traditional limit of 599 (this program "
                       "takes any number)"}}));
}

// Missing keys are reported in a fixed order: the fixed keys at 0 to 4, the help topic at 5, then
// the aspect keys from 6 on. That makes one finding for each line of a complete file.
TEST_F(StringCheckTest, AFileWithoutEntriesMissesEveryKey) {
  Findings findings = check("# nothing here\r\n").findings;
  // Stops the test on a wrong count, as the lines below index into the list.
  ASSERT_EQ(findings.size(), complete_lines);
  EXPECT_EQ(findings[5].message, "no entry for the help topic hp (listed by -h)");
  EXPECT_EQ(findings[6].message, "no entry for the aspect key ic2");
  EXPECT_EQ(findings.back().message, "no entry for the aspect key at12");
}

// The program's table gets a single entry first. The file checked afterwards has many, so a
// checker that used the same table would change the count or the text.
TEST_F(StringCheckTest, TouchesNoneOfTheProgramsTables) {
  set_string_file(":zz0:program\r\n");
  ASSERT_TRUE(strings::build_entry_table());
  platform.files["other.str"] = complete_file();
  check_string_file("other.str");
  // Has to hold before entry 0 is looked at.
  ASSERT_EQ(strings::entry_count(), 1u);
  EXPECT_STREQ(strings::entry_at(0).text, "program");
}

TEST_F(StringCheckTest, ShippedFileHasNoFindings) {
  std::string shipped = shipped_file();
  // Tells a file that could not be opened apart from one with findings.
  ASSERT_FALSE(shipped.empty());
  CheckResult result = check(shipped);
  EXPECT_EQ(result.findings, Findings{});
  EXPECT_EQ(check_exit_status(result), 0);
}

}  // namespace
}  // namespace check
