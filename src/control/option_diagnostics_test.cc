/*
 * Checks, table by table, the exact text of the warnings about misused arguments. Each test feeds
 * a function what follows the option letter, or the whole argument for long options, and compares
 * the complete line, or silence, with what is expected. The functions return their text instead of
 * writing it, so the tests need no simulated platform and do not depend on each other.
 */
#include "control/option_diagnostics.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace control {
namespace {

// An empty optional is how the functions say that there is nothing to tell; an empty string would
// not compare equal to it.
const std::optional<std::string> silent;

TEST(OptionDiagnostics, DetachedCount) {
  struct Case {
    const char* value;
    const char* next;
    bool told;
  };
  // What counts is that the value has no digits, not that it is empty, so "x" and "-" are told of
  // while " 3" is not. The next argument must be a number throughout: "5x" and a lone sign stay
  // silent.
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
  // 100000 - 131072 = -31,072, and 70000 - 65536 = 4,464. Leading zeros do not put a number out of
  // range. The line quotes the number without the blank before it or the letter after it, and cuts
  // the longest one after twenty digits.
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
  // A near miss in length, letter case or hyphen keeps the line back, and so does a value already
  // attached.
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
  // With an empty name, the line depends on whether an argument follows, and the reason is left
  // out. Otherwise an empty reason drops the colon too, and the escape byte in a name is spelled
  // out, so that it cannot act on the terminal.
  const Case cases[] = {
      {"rep", false, false, "Permission denied", cannot + "\"rep\": Permission denied"},
      {"rep", true, false, "", cannot + "\"rep\""},
      {"a\x1b[2Jb", false, false, "Is a directory", cannot + "\"a\\x1b[2Jb\": Is a directory"},
      {"culture.str", false, true, "",
       "culture: \"culture.str\" is the string file in use; it is not made a report file"},
      {"", true, false, "No such file or directory",
       "culture: -o takes its file name attached, as in -oreport.txt"},
      {"", false, false, "No such file or directory",
       "culture: -o has no file name, so there is no report file"},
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
  // Two hyphens with nothing after them name no option, so they pass in silence.
  EXPECT_EQ(long_option("--"), silent);
  EXPECT_EQ(long_option("-h"), silent);
  EXPECT_EQ(long_option("x--help"), silent);
}

}  // namespace
}  // namespace control
