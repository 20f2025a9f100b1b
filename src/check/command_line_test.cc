/*
 * Runs the whole culture-check command line in process and compares exit status, screen bytes and
 * error bytes exactly. A test puts string files, and where needed environment variables, into the
 * platform it gets from its base class, then calls the one helper that builds the argument vector
 * and enters run_check. Findings come back as screen bytes, while a refused command line leaves
 * the screen empty and writes to the error bytes. The last test takes both its input and its
 * expected report from the manual page source, so a change to the report format must be made there
 * too.
 */
#include "check/command_line.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "findings/report.h"
#include "findings/test_fixtures.h"

namespace check {
namespace {

// GoogleTest builds a new fixture for each TEST_F, so files and variables set in one test do not
// reach another. Within a test the platform stays the same from run to run.
class CheckProgramTest : public findings::StringCheckTest {
 protected:
  // A whole culture-check run; returns its exit status.
  int run_check_with(std::vector<const char*> arguments) {
    // run_check skips argv[0], so a program name must come first. The vector is taken by value,
    // which keeps the caller's list unchanged.
    arguments.insert(arguments.begin(), "culture-check");
    // Only the screen is emptied here; error_bytes adds up over the runs of a test unless the test
    // clears it.
    platform.screen_bytes.clear();
    return run_check(platform, static_cast<int>(arguments.size()), arguments.data());
  }
};

TEST_F(CheckProgramTest, ReportAndExitStatus) {
  // The key part ":ic7:" takes columns 1 to 5, so the text starts at column 6. With a limit of 78,
  // the first character too many is at column 6 + 78 = 84, the column that the reports below give.
  const std::string wide = ":ic7:" + std::string(80, 'x') + "\r\n";
  const std::string usage = " (usage: culture-check [FILE]; culture-check --help)\n";
  struct Case {
    std::vector<const char*> arguments;
    std::string file;
    std::string report;
    int status;
    // Defaults to empty, so that only the rows with a refused command line spell it out.
    std::string errors = "";
  };
  // Only a leading "--" ends the options: after it "-x", "--help" and even a second "--" are file
  // names, while "culture.str" followed by "--" counts as two files. The number of arguments is
  // judged before an unknown option, so "--help" with "x" is refused for its count. A file that
  // cannot be opened gives status 2 like a refusal, but its message is a finding on the screen.
  const Case cases[] = {
      {{}, findings::complete_file(), "culture.str: no findings\n", 0},
      {{"culture.str"}, findings::complete_file(), "culture.str: no findings\n", 0},
      {{},
       wide + findings::complete_file(),
       "culture.str:1:84: warning: text is 80 characters wide (limit 78)\n"
       "culture.str: 1 finding (0 errors, 1 warning)\n",
       0},
      {{},
       wide + " :zz0:x\r\n" + findings::complete_file("zz0"),
       "culture.str:1:84: warning: text is 80 characters wide (limit 78)\n"
       "culture.str:2:1: error: blank before the colon: the line defines nothing\n"
       "culture.str: error: no entry for zz0 (the header)\n"
       "culture.str: 3 findings (2 errors, 1 warning)\n",
       1},
      {{},
       "# one\n :zz0:x\r\n" + findings::complete_file(),
       "culture.str:1:6: error: LF without CR: the program does not end the line there\n"
       "culture.str: 1 finding (1 error, 0 warnings)\n",
       1},
      {{},
       "",
       "culture.str: error: the file is empty: the program finds no line and answers "
       "\"Cannot load\"\n"
       "culture.str: 1 finding (1 error, 0 warnings)\n",
       1},
      {{"other.str"},
       findings::complete_file(),
       "other.str: error: cannot open the file: No such file or directory\n"
       "other.str: 1 finding (1 error, 0 warnings)\n",
       2},
      {{"--version"}, "", "culture-check " CULTURE_VERSION "\n", 0},
      {{"a", "b"}, findings::complete_file(), "", 2, "culture-check: one file at a time" + usage},
      {{"--help", "x"},
       findings::complete_file(),
       "",
       2,
       "culture-check: one file at a time" + usage},
      {{"-x"}, findings::complete_file(), "", 2, "culture-check: unknown option -x" + usage},
      {{"-"}, findings::complete_file(), "", 2, "culture-check: unknown option -" + usage},
      {{"--"}, findings::complete_file(), "culture.str: no findings\n", 0},
      {{"--", "culture.str"}, findings::complete_file(), "culture.str: no findings\n", 0},
      {{"--", "-x"},
       findings::complete_file(),
       "-x: error: cannot open the file: No such file or directory\n"
       "-x: 1 finding (1 error, 0 warnings)\n",
       2},
      {{"--", "--help"},
       findings::complete_file(),
       "--help: error: cannot open the file: No such file or directory\n"
       "--help: 1 finding (1 error, 0 warnings)\n",
       2},
      {{"--", "a", "b"},
       findings::complete_file(),
       "",
       2,
       "culture-check: one file at a time" + usage},
      {{"culture.str", "--"},
       findings::complete_file(),
       "",
       2,
       "culture-check: one file at a time" + usage},
      {{"--", "--"},
       findings::complete_file(),
       "--: error: cannot open the file: No such file or directory\n"
       "--: 1 finding (1 error, 0 warnings)\n",
       2},
      {{"-x\x1b]0;OWNED\x07"},
       findings::complete_file(),
       "",
       2,
       "culture-check: unknown option -x\\x1b]0;OWNED\\x07" + usage},
      {{"--version=2"},
       findings::complete_file(),
       "",
       2,
       "culture-check: unknown option --version=2" + usage},
  };
  for (const Case& c : cases) {
    // Set anew for each row, also for those that name another file, so no row sees the content of
    // the one before.
    platform.files["culture.str"] = c.file;
    platform.error_bytes.clear();
    // The expected report is added to a failure message to tell which row failed.
    EXPECT_EQ(run_check_with(c.arguments), c.status) << c.report;
    EXPECT_EQ(platform.screen_bytes, c.report);
    EXPECT_EQ(platform.error_bytes, c.errors);
  }
}

// Past twenty findings of one kind, one line counts the rest, and the
// summary counts every finding.
TEST_F(CheckProgramTest, ReportListsTwentyFindingsOfAKind) {
  std::string file;
  for (int i = 0; i < 22; ++i) file += "# \x01\r\n";
  platform.files["culture.str"] = file + ":x\r\n" + findings::complete_file();
  std::string report;
  for (int line = 1; line <= 20; ++line)
    report +=
        "culture.str:" + std::to_string(line) + ":3: warning: byte 0x01 is a control character\n";
  // The total is 22 control characters plus one missing colon, 23 findings, though only 20 + 1 are
  // listed with a line number.
  report +=
      "culture.str:23:1: error: no second colon: the line defines nothing\n"
      "culture.str: warning: control character: 2 more findings, not listed after the first 20\n"
      "culture.str: 23 findings (1 error, 22 warnings)\n";
  EXPECT_EQ(run_check_with({}), 1);
  EXPECT_EQ(platform.screen_bytes, report);
}

// The help names the files that a run of culture would look for, in the
// order it tries them, as this system's environment gives them.
TEST_F(CheckProgramTest, HelpGivesTheSearchOfTheProgram) {
  platform.environment_variables["XDG_DATA_HOME"] = "/home/author/.local/share";
  platform.environment_variables["XDG_DATA_DIRS"] = "/usr/share";
  // Used as it stands, whereas the two XDG directories get "/culture" added before the file name.
  platform.installed_dir = "/opt/culture/share/culture";
  const std::string help =
      "usage: culture-check [FILE]\n"
      "Reports what in a culture string file the program would refuse, miss,\n"
      "drop or cut, one line each: FILE:LINE:COLUMN: error: or warning:.\n"
      "Without FILE it checks the file that culture would load, the first of\n"
      "these that exists:\n"
      "  culture.str\n"
      "  /home/author/.local/share/culture/culture.str\n"
      "  /usr/share/culture/culture.str\n"
      "  /opt/culture/share/culture/culture.str\n"
      "Options: -h, --help  this text; --version  the version; -- ends the options.\n"
      "Exit status: 0 without errors, 1 with errors, 2 when the file cannot be\n"
      "read or the command line is wrong.  See culture-check(6).\n";
  for (const char* option : {"--help", "-h"}) {
    EXPECT_EQ(run_check_with({option}), 0);
    EXPECT_EQ(platform.screen_bytes, help);
    EXPECT_EQ(platform.error_bytes, "");
  }
}

// The text of an indented literal block of the manual page that follows
// the first line containing after.
std::string literal_block_after(const std::string& page, const std::string& after) {
  const std::string begin = ".Bd -literal -offset indent\n";
  // The search for the block starts at the place of after, so earlier blocks of the page are
  // passed over.
  std::size_t start = page.find(begin, page.find(after)) + begin.size();
  return page.substr(start, page.find(".Ed\n", start) - start);
}

// culture.str(5) shows a minimal file and the report that culture-check
// gives for it; the two must agree.
TEST_F(CheckProgramTest, ManualPageExampleGivesWhatThePageSays) {
  std::ifstream in(CULTURE_SOURCE_DIR "/man/culture.str.5", std::ios::binary);
  std::ostringstream page;
  page << in.rdbuf();
  std::string example = literal_block_after(page.str(), "A minimal file");
  std::string report = literal_block_after(page.str(), "Checked with");
  // Stops the test here if the extracted block is not the example with its header entry.
  ASSERT_NE(example.find(":zz0:"), std::string::npos);
  std::string file;
  // The page ends its lines in LF, but the program ends a line only at CR and skips the byte after
  // it, so each LF becomes CR LF.
  for (char c : example) file += c == '\n' ? std::string("\r\n") : std::string(1, c);
  platform.files["culture.str"] = file;
  EXPECT_EQ(run_check_with({"culture.str"}), 1);
  EXPECT_EQ(platform.screen_bytes, report);
}

}  // namespace
}  // namespace check
