/*
 * Compares what the diagnostic functions return with the exact line expected, or with silent where
 * they must return nothing. The functions are called directly on C strings, so no command line is
 * parsed here. Those that look at an option's value get the text after its letter; those that look
 * at a skipped argument get it whole, hyphen included. Wording that rows share stands in a
 * constant of the test, so that a row shows what differs.
 */
#include "control/option_diagnostics.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace control {
namespace {

// An empty optional equals only another empty one, so a function that returned an empty string
// instead of nothing would fail the comparison.
const std::optional<std::string> silent;

TEST(OptionDiagnostics, DetachedCount) {
  struct Case {
    const char* value;
    const char* next;
    bool told;
  };
  // A value of x or a lone hyphen holds no count and is told, while 3, even after a space, is
  // silent before the same 5. next must be a number to its end, sign allowed: -2 is told, but 5x,
  // a bare hyphen and -n5 are not.
  const Case cases[] = {
      {"", "5", true},      {"", "-2", true},   {"", "+12", true}, {"x", "5", true},
      {"", nullptr, false}, {"", "5x", false},  {"", "-", false},  {"", "", false},
      {"3", "5", false},    {" 3", "5", false}, {"-", "5", true},  {"", "-n5", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(detached_count(c.value, c.next),
              c.told ? std::optional<std::string>("culture: -n takes its count attached, as in -n5")
                     : silent)
        << c.value << " " << (c.next ? c.next : "<end>");
}

TEST(OptionDiagnostics, CountOutOfRange) {
  struct Case {
    const char* value;
    std::optional<std::string> line;
  };
  const std::string no_cultures = ", so there are no cultures per batch";
  // Counts wrap modulo 65,536 into a signed 16-bit number: 100000 - 65536 = 34464, still above
  // 32767, so another 65536 comes off and leaves -31072. Length alone is no reason to speak, as
  // the zeros before 32767 show. The echoed number drops leading space and trailing letters, keeps
  // its sign, and ends in dots when very long.
  const Case cases[] = {
      {"32767", silent},
      {"-32768", silent},
      {"0000000000032767", silent},
      {"5x", silent},
      {"", silent},
      {"abc", silent},
      {"100000", "culture: -n100000 counts as -31,072" + no_cultures},
      {"32768", "culture: -n32768 counts as -32,768" + no_cultures},
      {"-32769", "culture: -n-32769 counts as 32,767, so there are 32,767 cultures per batch"},
      {"65537", "culture: -n65537 counts as 1, so there is one culture per batch"},
      {"+65536x", "culture: -n+65536 counts as 0" + no_cultures},
      {" 70000", "culture: -n70000 counts as 4,464, so there are 4,464 cultures per batch"},
      {"999999999999999999999999", "culture: -n99999999999999999999... counts as -1" + no_cultures},
  };
  for (const Case& c : cases) EXPECT_EQ(count_out_of_range(c.value), c.line) << c.value;
}

TEST(OptionDiagnostics, DetachedProfile) {
  struct Case {
    const char* value;
    const char* next;
    bool told;
  };
  // The told rows have an upper-case letter, six digits or upper-case letters, a hyphen and one
  // more such character. Lower case, a missing or extra last character, or no hyphen gives
  // silence, and so does a value already attached, such as x.
  const Case cases[] = {
      {"", "C73A957-C", true},   {"", "X000000-0", true},  {"", "AZZZZZZ-Z", true},
      {"", nullptr, false},      {"", "c73A957-C", false}, {"", "C73A957-", false},
      {"", "C73A957-CC", false}, {"", "C73A9570C", false}, {"", "C73a957-C", false},
      {"x", "C73A957-C", false}, {"", "-n5", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(detached_profile(c.value, c.next),
              c.told ? std::optional<std::string>(
                           "culture: -u takes its world profile attached, as in -uC73A957-C")
                     : silent)
        << c.value << " " << (c.next ? c.next : "<end>");
}

TEST(OptionDiagnostics, ReportNotCreated) {
  // The failure is kept as plain fields and made in the loop: an array of
  // aggregates holding strings draws g++ 12's false maybe-uninitialized
  // warning in a Release build.
  struct Case {
    const char* name;
    bool more_arguments;
    bool kept_file;
    const char* reason;
    std::string line;
  };
  const std::string cannot = "culture: cannot create the report file ";
  // An empty reason drops the colon too. With an empty name the system's reason is not shown, and
  // more_arguments picks between the two lines.
  const Case cases[] = {
      {"rep", false, false, "Permission denied", cannot + "\"rep\": Permission denied"},
      {"rep", true, false, "", cannot + "\"rep\""},
      {"a\x1b[2Jb", false, false, "Is a directory", cannot + "\"a\\x1b[2Jb\": Is a directory"},
      {"culture.str", false, true, "",
       "culture: \"culture.str\" is the string file in use; it is not made a report file"},
      {"", true, false, "No such file or directory",
       "culture: -o takes its file name attached, as in -oreport.txt"},
      {"", false, false, "No such file or directory",
       "culture: -o has no file name, so there is no report file; type one attached, as in "
       "-oreport.txt"},
  };
  for (const Case& c : cases) {
    const console::OutputFailure failure{c.kept_file, c.reason};
    EXPECT_EQ(report_not_created(c.name, c.more_arguments, failure), c.line) << c.name;
  }
}

TEST(OptionDiagnostics, LongOption) {
  const std::string tail =
      " is no option of culture; culture -h shows the help and man culture "
      "tells more";
  EXPECT_EQ(long_option("--help"), "culture: \"--help\"" + tail);
  EXPECT_EQ(long_option("--version=\x07"), "culture: \"--version=\\x07\"" + tail);
  EXPECT_EQ(long_option("--"), silent);
  EXPECT_EQ(long_option("-h"), silent);
  EXPECT_EQ(long_option("x--help"), silent);
}

TEST(OptionDiagnostics, CountWithoutDigits) {
  struct Case {
    const char* value;
    const char* next;
    std::optional<std::string> line;
  };
  const std::string counts =
      " counts as 0, so there are no cultures per batch; type the count in digits, as in -n5";
  // A row keeps a bare pointer to these characters, so the string must outlive the table. With -n
  // in front the argument has 52 characters; the echo keeps 40 of them, -n and 38 letters, then
  // dots.
  const std::string long_value(50, 'q');
  // A next that is no number, such as -h or 5x, leaves this line in place; a number silences it,
  // so that one mistake does not get two notes. A single digit, even 0, makes the value a count.
  const Case cases[] = {
      {"", nullptr, "culture: \"-n\"" + counts},
      {"five", nullptr, "culture: \"-nfive\"" + counts},
      {"abc", "-h", "culture: \"-nabc\"" + counts},
      {"-", "x", "culture: \"-n-\"" + counts},
      {" ", "5x", "culture: \"-n \"" + counts},
      {"\x1b", nullptr, "culture: \"-n\\x1b\"" + counts},
      {long_value.c_str(), nullptr, "culture: \"-n" + std::string(38, 'q') + "...\"" + counts},
      {"", "5", silent},  // given apart: detached_count tells it
      {"x", "-2", silent},
      {"5x", nullptr, silent},
      {"0", nullptr, silent},
      {" +7", nullptr, silent},
  };
  for (const Case& c : cases) EXPECT_EQ(count_without_digits(c.value, c.next), c.line) << c.value;
}

TEST(OptionDiagnostics, SkippedArguments) {
  struct Case {
    const char* argument;
    std::optional<std::string> upper_case;
    std::optional<std::string> unknown;
    std::optional<std::string> plain;
  };
  const std::string options =
      " is skipped: the options are -s, -n, -u, -o and -h; culture -h shows the help";
  const std::string word =
      " is skipped: options begin with a hyphen and take their values attached, as in -n5";
  const std::string lower = " is skipped: options are lower case; type ";
  // No row expects more than one line. -X is unknown because x is no option either; -sx is silent
  // because its s already picks an option. In -Uc73A957-C only the option's letter is lowered, and
  // the value keeps its case.
  const Case cases[] = {
      {"-x", silent, "culture: \"-x\"" + options, silent},
      {"-", silent, "culture: \"-\"" + options, silent},
      {"-q5", silent, "culture: \"-q5\"" + options, silent},
      {"-X", silent, "culture: \"-X\"" + options, silent},
      {"-\xc3\xa9", silent, "culture: \"-\\xc3\\xa9\"" + options, silent},
      {"-N3", "culture: \"-N3\"" + lower + "\"-n3\"", silent, silent},
      {"-S", "culture: \"-S\"" + lower + "\"-s\"", silent, silent},
      {"-H", "culture: \"-H\"" + lower + "\"-h\"", silent, silent},
      {"-Uc73A957-C", "culture: \"-Uc73A957-C\"" + lower + "\"-uc73A957-C\"", silent, silent},
      {"-O\x07", "culture: \"-O\\x07\"" + lower + "\"-o\\x07\"", silent, silent},
      {"five", silent, silent, "culture: \"five\"" + word},
      {"", silent, silent, "culture: \"\"" + word},
      {"n5", silent, silent, "culture: \"n5\"" + word},
      {"-n5", silent, silent, silent},
      {"-sx", silent, silent, silent},
      {"--", silent, silent, silent},
      {"--help", silent, silent, silent},
  };
  // skip() in options.cc puts the same argument to each of these functions in turn, so if two of
  // them answered, one argument would get two notes.
  for (const Case& c : cases) {
    EXPECT_EQ(upper_case_option(c.argument), c.upper_case) << c.argument;
    EXPECT_EQ(unknown_option(c.argument), c.unknown) << c.argument;
    EXPECT_EQ(plain_word(c.argument), c.plain) << c.argument;
  }
}

TEST(OptionDiagnostics, OutputNotWritten) {
  EXPECT_EQ(output_not_written(nullptr, "No space left on device"),
            "culture: cannot write to standard output: No space left on device");
  EXPECT_EQ(output_not_written("rep\x1b", "Input/output error"),
            "culture: cannot write the report file \"rep\\x1b\": Input/output error");
  EXPECT_EQ(output_not_written("rep", ""), "culture: cannot write the report file \"rep\"");
}

}  // namespace
}  // namespace control
