// Tests of the built culture-worlds and culture-check: names from outside
// reach the terminal escaped, names that would reorder a document are
// refused, the checker's report stays short and its terminal untouched.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "process.h"
#include "pseudo_terminal.h"
#include "test_support.h"
#include "unique_fd.h"

namespace {

using test_support::Launch;
using test_support::Outcome;
using test_support::TempDir;

// What once retitled the terminal window it was shown in.
const std::string osc = "\x1b]0;OWNED\x07";
const std::string osc_escaped = "\\x1b]0;OWNED\\x07";

class DiagnosticsBinaryTest : public ::testing::Test {
 protected:
  DiagnosticsBinaryTest() { dir.write("culture.str", test_support::shipped_string_file()); }

  Outcome worlds(Launch launch) {
    launch.program = CULTURE_WORLDS_BINARY;
    return test_support::run_culture_binary(dir.path(), launch);
  }
  Outcome check(Launch launch) {
    launch.program = CULTURE_CHECK_BINARY;
    return test_support::run_culture_binary(dir.path(), launch);
  }

  TempDir dir;
};

// Nine worlds and a line short of the profile column, whose heading is
// named in the problem.
std::string table_with_heading(const std::string& heading) {
  std::string list = "Name\tHex\t" + heading + "\n";
  for (int i = 1; i <= 9; ++i) list += "W\t010" + std::to_string(i) + "\tA788899-C\n";
  return list + "Short\t0110\n";
}

TEST_F(DiagnosticsBinaryTest, WorldsEscapeNamesFromOutside) {
  dir.write("m" + osc + ".tsv", table_with_heading("U" + osc + "\u202e"));
  dir.write("plain.tsv", "A788899-C Ferr\xc3\xa9\n");
  struct Case {
    std::vector<std::string> arguments;
    std::string err;
  };
  const Case cases[] = {
      {{"m" + osc + ".tsv"},
       "culture-worlds: m" + osc_escaped + ".tsv:11: no U" + osc_escaped +
           "\\u{202E} field: the line has 2 fields, the header 3\n"},
      {{"gone" + osc + "\xe9.tsv"},
       "culture-worlds: cannot read gone" + osc_escaped + "\\xe9.tsv: No such file or directory\n"},
      {{"--format=x" + osc, "plain.tsv"},
       "culture-worlds: --format=x" + osc_escaped +
           ": no such format (text, markdown, html, json, tables or notes)\n"},
      {{"--output=./plain.tsv", "plain.tsv"},
       "culture-worlds: --output=./plain.tsv names the list plain.tsv; refused\n"},
      {{"--output=" + osc + "/../plain.tsv", "plain.tsv"},
       "culture-worlds: --output=" + osc_escaped +
           "/../plain.tsv names the list plain.tsv; refused\n"},
      {{"--x" + osc},
       "culture-worlds: unknown option \"--x" + osc_escaped + "\"; see culture-worlds --help\n"},
  };
  std::filesystem::create_directory(dir.file(osc));
  for (const Case& c : cases) {
    Outcome outcome = worlds({c.arguments});
    EXPECT_NE(outcome.status, 0) << c.err;
    EXPECT_EQ(outcome.err, c.err);
    EXPECT_EQ(outcome.out, "");
  }
}

// Controls that would reorder a heading, or act on a reader's terminal,
// are refused on the line that holds them; the rest of the world's names,
// in any script, are kept.
TEST_F(DiagnosticsBinaryTest, WorldsRefuseC1AndBidirectionalControls) {
  dir.write("sector.txt",
            "A788899-C \u0627\u0644\u0642\u0627\u0647\u0631\u0629\n"
            "A788899-C Reg\u009bina\n"
            "A788899-C Regina\u202e\n"
            "A788899-C \u2067Regina\u2069\n"
            "A788899-C Ferr\xc3\xa9\u200f\n");
  Outcome outcome = worlds({{"sector.txt"}});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err,
            "culture-worlds: sector.txt:2: the name holds the control character U+009B\n"
            "culture-worlds: sector.txt:3: the name holds the bidirectional control U+202E, "
            "which can reorder the text after it\n"
            "culture-worlds: sector.txt:4: the name holds the bidirectional control U+2067, "
            "which can reorder the text after it\n");
  EXPECT_EQ(outcome.out, "");
}

TEST_F(DiagnosticsBinaryTest, CheckEscapesTheFileName) {
  const std::string name = "c" + osc + "\u202e.str";
  dir.write(name, "# \x01\r\n" + test_support::shipped_string_file());
  const std::string shown = "c" + osc_escaped + "\\u{202E}.str";
  Outcome outcome = check({{name}});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, shown + ":1:3: warning: byte 0x01 is a control character\n" + shown +
                             ": 1 finding (0 errors, 1 warning)\n");
  EXPECT_EQ(outcome.err, "");

  outcome = check({{"gone" + osc}});
  EXPECT_EQ(outcome.status, 2);
  EXPECT_EQ(outcome.out, "gone" + osc_escaped +
                             ": error: cannot open the file: No such file or directory\n"
                             "gone" +
                             osc_escaped + ": 1 finding (1 error, 0 warnings)\n");

  outcome = check({{"-" + osc}});
  EXPECT_EQ(outcome.status, 2);
  EXPECT_EQ(outcome.err, "culture-check: unknown option -" + osc_escaped +
                             " (usage: culture-check [FILE]; culture-check --help)\n");
  EXPECT_EQ(outcome.out, "");
}

TEST_F(DiagnosticsBinaryTest, CheckTakesAFileNamedLikeAnOptionAfterTwoDashes) {
  dir.write("-weird-name.str", test_support::shipped_string_file());
  Outcome outcome = check({{"--", "-weird-name.str"}});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, "-weird-name.str: no findings\n");
  EXPECT_EQ(outcome.err, "");
}

// A megabyte of CRs is half a million findings of one kind: twenty are
// listed and one line counts the rest.
TEST_F(DiagnosticsBinaryTest, CheckReportOfAMegabyteOfCrsStaysShort) {
  dir.write_repeated("cr.str", std::string(1 << 16, '\r'), 16);
  Outcome outcome = check({{"cr.str"}});
  EXPECT_EQ(outcome.status, 1);
  std::string head =
      "cr.str:1:1: error: CR followed by 0x0D instead of LF: the program drops that byte\n";
  for (int line = 2; line <= 20; ++line)
    head += "cr.str:1:" + std::to_string(2 * line - 1) +
            ": error: CR followed by 0x0D instead of LF: the program drops that byte (the "
            "program counts it as line " +
            std::to_string(line) + ")\n";
  head +=
      "cr.str: warning: the file is 1,048,576 bytes, over the traditional limit of 32,767 "
      "(this program loads up to 1,048,576)\n"
      "cr.str: warning: the file has 524,288 lines, over the traditional limit of 599 (this "
      "program takes any number)\n"
      "cr.str: error: CR followed by another byte than LF: 524,268 more findings, not listed "
      "after the first 20\n"
      "cr.str: error: no entry for zz0 (the header)\n";
  EXPECT_EQ(outcome.out.substr(0, head.size()), head);
  // Each pair of CRs is one finding, and each key the program asks for
  // another, as the file has no entries.
  const std::size_t errors = (1 << 19) + test_support::missing_key_findings();
  EXPECT_TRUE(outcome.out.ends_with("\ncr.str: " + std::to_string(errors + 2) + " findings (" +
                                    std::to_string(errors) + " errors, 2 warnings)\n"))
      << outcome.out;
  EXPECT_LT(outcome.out.size(), 4096u);
  EXPECT_EQ(outcome.err, "");
}

// The checker reads no key, so the terminal it starts on keeps its mode
// while it runs.  Its report goes to a pipe too small for it, which holds
// the checker in its write until the test reads: the mode is looked at
// while the checker is surely running.
TEST_F(DiagnosticsBinaryTest, CheckLeavesTheTerminalModeAlone) {
  test_support::PseudoTerminal terminal;
  ASSERT_TRUE(terminal.ok());
  const std::string name = std::string(200, 'n') + ".str";
  dir.write(name, std::string(1 << 12, '\r'));
  test_support::Pipe pipe;
  ASSERT_TRUE(test_support::open_pipe(pipe));
  test_support::UniqueFd report = std::move(pipe.read);
  test_support::UniqueFd report_end = std::move(pipe.write);
  ASSERT_GT(fcntl(report.get(), F_SETPIPE_SZ, 4096), 0);
  pid_t pid = test_support::fork_tied_child();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (setsid() < 0 || ioctl(terminal.slave(), TIOCSCTTY, 0) != 0) _exit(126);
    dup2(terminal.slave(), STDIN_FILENO);
    dup2(report_end.get(), STDOUT_FILENO);
    dup2(report_end.get(), STDERR_FILENO);
    test_support::close_other_descriptors(3);
    signal(SIGPIPE, SIG_DFL);
    if (chdir(dir.path().c_str()) != 0) _exit(127);
    execl(CULTURE_CHECK_BINARY, CULTURE_CHECK_BINARY, name.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  test_support::OwnChild child(pid);
  report_end.reset();
  pollfd ready{report.get(), POLLIN, 0};
  // Only a guard against a checker that never writes.
  ASSERT_EQ(poll(&ready, 1, 20000), 1);
  EXPECT_TRUE(test_support::same_mode(terminal.mode(), terminal.first_mode()));
  std::string out;
  char block[4096];
  for (ssize_t got; (got = read(report.get(), block, sizeof block)) > 0;)
    out.append(block, static_cast<std::size_t>(got));
  int status = child.wait();
  ASSERT_GE(status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
  EXPECT_GT(out.size(), 8192u);
  const std::size_t errors = (1 << 11) + test_support::missing_key_findings();
  EXPECT_TRUE(out.ends_with(": " + std::to_string(errors + 1) + " findings (" +
                            std::to_string(errors) + " errors, 1 warning)\n"))
      << out;
}

}  // namespace
