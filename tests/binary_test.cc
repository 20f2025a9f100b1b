// Tests of the built executable: real processes, pipes and a terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "process.h"
#include "pseudo_terminal.h"
#include "test_support.h"

namespace {

using test_support::JobShell;
using test_support::JobStart;
using test_support::Launch;
using test_support::Outcome;
using test_support::PseudoTerminal;
using test_support::TempDir;

const std::string load_failure = "\r\nError: Cannot load CULTURE.STR text file!\r\n\r\n";

std::size_t count_of(const std::string& haystack, const std::string& needle) {
  std::size_t count = 0;
  for (std::size_t at = haystack.find(needle); at != std::string::npos;
       at = haystack.find(needle, at + needle.size()))
    ++count;
  return count;
}

class BinaryTest : public ::testing::Test {
 protected:
  BinaryTest() { dir.write("culture.str", test_support::key_echo_file()); }
  Outcome run(Launch launch) { return test_support::run_culture_binary(dir.path(), launch); }
  TempDir dir;
};

// Standard error names every place looked at, in order: the current
// directory, the two data folders the tests set, and the folder the build
// installs to, which depends on the build.
TEST_F(BinaryTest, MissingStringFile) {
  TempDir empty;
  Outcome outcome = test_support::run_culture_binary(empty.path(), {{"-orep"}, "x"});
  EXPECT_EQ(outcome.out, load_failure);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(empty.read("rep"), "<missing>");
  const std::string nowhere = "/nonexistent/culture-test-data/culture/culture.str";
  const std::string first_lines =
      "culture: cannot load \"culture.str\": not found\n"
      "culture: cannot load \"" +
      nowhere +
      "\": not found\n"
      "culture: cannot load \"" +
      nowhere +
      "\": not found\n"
      "culture: cannot load \"/";
  const std::string last_lines =
      "/culture.str\": not found\n"
      "culture: no string file found; culture-check FILE tells more about one\n";
  EXPECT_EQ(outcome.err.substr(0, first_lines.size()), first_lines) << outcome.err;
  ASSERT_GE(outcome.err.size(), last_lines.size());
  EXPECT_EQ(outcome.err.substr(outcome.err.size() - last_lines.size()), last_lines);
  EXPECT_EQ(count_of(outcome.err, "\n"), 5u) << outcome.err;
}

// What goes wrong is told on standard error, one line each, while the
// screen and the report file stay as they always were; the exit status
// is 1 for a string file that did not load and a report file not created.
struct DiagnosticCase {
  const char* name;
  std::vector<std::string> arguments;
  std::string keys;
  std::string errors;
  std::string screen;
  std::string report;  // of the file rep
  // Sets up the folder, which holds the key-echo string file at first.
  void (*prepare)(const TempDir& dir) = nullptr;
  int status = 0;
};

const std::string header = "\r\n\r\nHEADER\r\n";
const std::string prompt = "PROMPT\r\n";
const std::string cannot_create = "NO REPORT\r\n\r\n\r\n\r\nENTER\r\n\r\n\r\n";

void PrintTo(const DiagnosticCase& diagnostic, std::ostream* out) { *out << diagnostic.name; }

class BinaryDiagnostic : public BinaryTest, public ::testing::WithParamInterface<DiagnosticCase> {};

TEST_P(BinaryDiagnostic, OneLineOnStandardErrorAndNothingElseChanges) {
  const DiagnosticCase& c = GetParam();
  if (c.prepare != nullptr) c.prepare(dir);
  Launch launch{c.arguments, c.keys};
  launch.environment = {{"XDG_DATA_HOME", dir.file("home")}};
  Outcome outcome = run(launch);
  std::string errors = c.errors;
  for (std::size_t at; (at = errors.find("DIR")) != std::string::npos;)
    errors.replace(at, 3, dir.path());
  EXPECT_EQ(outcome.err, errors);
  EXPECT_EQ(outcome.out, c.screen);
  EXPECT_EQ(dir.read("rep"), c.report);
  EXPECT_EQ(outcome.status, c.status);
}

const std::string missing = "<missing>";

INSTANTIATE_TEST_SUITE_P(
    Diagnostics, BinaryDiagnostic,
    ::testing::Values(
        DiagnosticCase{"LfOnlyStringFile",
                       {"-orep", "-n2"},
                       "x",
                       "culture: cannot load \"culture.str\": no lines, because line ends must "
                       "be CR LF\nculture: culture-check \"culture.str\" tells more\n",
                       load_failure,
                       missing,
                       [](const TempDir& dir) { dir.write("culture.str", ":zz0:x\n:zz1:y\n"); },
                       1},
        DiagnosticCase{"SearchGoesOnToTheDataFolder",
                       {"-n0"},
                       "x",
                       "culture: cannot load \"culture.str\": not found\n"
                       "culture: cannot load \"DIR/home/culture/culture.str\": Is a directory\n"
                       "culture: culture-check \"DIR/home/culture/culture.str\" tells more\n",
                       load_failure,
                       missing,
                       [](const TempDir& dir) {
                         std::filesystem::remove(dir.file("culture.str"));
                         std::filesystem::create_directories(dir.file("home/culture/culture.str"));
                       },
                       1},
        DiagnosticCase{"CountGivenApart",
                       {"-n", "2", "-orep"},
                       "",
                       "culture: -n takes its count attached, as in -n5\n",
                       header,
                       header},
        DiagnosticCase{"ReportNameGivenApart",
                       {"-o", "rep", "-n0"},
                       "\nn",
                       "culture: -o takes its file name attached, as in -oreport.txt\n",
                       cannot_create + header + prompt,
                       missing,
                       nullptr,
                       1},
        DiagnosticCase{"ProfileGivenApart",
                       {"-u", "C73A957-C", "-n0", "-orep"},
                       "",
                       "culture: -u takes its world profile attached, as in -uC73A957-C\n",
                       header,
                       header},
        DiagnosticCase{"CountOutOfRange",
                       {"-n100000", "-orep"},
                       "",
                       "culture: -n100000 counts as -31,072, so there are no cultures per "
                       "batch\n",
                       header,
                       header},
        DiagnosticCase{"ReportNotCreated",
                       {"-omissing/rep", "-n0"},
                       "\nn",
                       "culture: cannot create the report file \"missing/rep\": No such file or "
                       "directory\n",
                       cannot_create + header + prompt,
                       missing,
                       nullptr,
                       1},
        DiagnosticCase{"ReportOnTheStringFile",
                       {"-oculture.str", "-n0"},
                       "\nn",
                       "culture: \"culture.str\" is the string file in use; it is not made a "
                       "report file\n",
                       cannot_create + header + prompt,
                       missing,
                       nullptr,
                       1},
        DiagnosticCase{"ControlBytesInANameAreEscaped",
                       {"-orep/\x1b[2J", "-n0"},
                       "\nn",
                       "culture: cannot create the report file \"rep/\\x1b[2J\": No such file "
                       "or directory\n",
                       cannot_create + header + prompt,
                       missing,
                       nullptr,
                       1},
        DiagnosticCase{"LongOptionsAreToldOnce",
                       {"--help", "--version", "-n0"},
                       "n",
                       "culture: \"--help\" is no option of culture; culture -h shows the help "
                       "and man culture tells more\n",
                       header + prompt,
                       missing}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// Runs where nothing goes wrong, values that only look like they were
// given apart among them, and options with text after the letter that
// they do not take, write nothing on standard error.
TEST_F(BinaryTest, NothingOnStandardErrorWhenAllIsWell) {
  const Launch launches[] = {
      {{}, "n"},
      {{"-n3"}, "yyn"},
      {{"-h"}, "\n"},
      {{"-s", "-orep", "-n2"}},
      {{"-uC73A957-C", "-n-2"}, "n"},
      {{"-u", "-n1"}, "n"},
      {{"-n32767", "-n-32768", "-n0"}, "n"},
      {{"--", "-sx", "-uXY", "-n 5", "-n5x"}, "n"},
      {{"-hxyz"}, "\n"},
  };
  for (const Launch& launch : launches) {
    Outcome outcome = run(launch);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "") << testing::PrintToString(launch.arguments);
  }
}

// Each skipped argument, and a count without digits, is told in one line
// that says what to type instead, the first of each kind only; the screen
// and the exit status are those of the run without the notes' arguments.
struct SkippedCase {
  const char* name;
  std::vector<std::string> arguments;
  std::vector<std::string> same_as;
  std::string errors;
};

void PrintTo(const SkippedCase& skipped, std::ostream* out) { *out << skipped.name; }

class SkippedArgument : public BinaryTest, public ::testing::WithParamInterface<SkippedCase> {};

TEST_P(SkippedArgument, IsToldOnceAndChangesNothingElse) {
  const SkippedCase& c = GetParam();
  Launch launch{c.arguments, "yn"};
  launch.environment = {{"CULTURE_SEED", "4242"}};
  Launch plain = launch;
  plain.arguments = c.same_as;
  Outcome outcome = run(launch);
  Outcome expected = run(plain);
  EXPECT_EQ(outcome.err, c.errors);
  EXPECT_EQ(expected.err, "");
  EXPECT_EQ(outcome.out, expected.out);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(expected.status, 0);
}

const std::string options_are =
    " is skipped: the options are -s, -n, -u, -o and -h; culture -h shows the help\n";
const std::string plain_word =
    " is skipped: options begin with a hyphen and take their values attached, as in -n5\n";
const std::string no_digits =
    " counts as 0, so there are no cultures per batch; type the count in digits, as in -n5\n";

INSTANTIATE_TEST_SUITE_P(
    Notes, SkippedArgument,
    ::testing::Values(
        SkippedCase{"UnknownLetter", {"-x", "-n2"}, {"-n2"}, "culture: \"-x\"" + options_are},
        SkippedCase{"LoneHyphen", {"-n2", "-"}, {"-n2"}, "culture: \"-\"" + options_are},
        SkippedCase{"UpperCaseCount",
                    {"-N3"},
                    {},
                    "culture: \"-N3\" is skipped: options are lower case; type \"-n3\"\n"},
        SkippedCase{"UpperCaseSilent",
                    {"-S", "-orep"},
                    {"-orep"},
                    "culture: \"-S\" is skipped: options are lower case; type \"-s\"\n"},
        SkippedCase{"UpperCaseHelp",
                    {"-H"},
                    {},
                    "culture: \"-H\" is skipped: options are lower case; type \"-h\"\n"},
        SkippedCase{"CountInWords", {"-nfive"}, {"-n0"}, "culture: \"-nfive\"" + no_digits},
        SkippedCase{"CountMissing", {"-n3", "-n"}, {"-n0"}, "culture: \"-n\"" + no_digits},
        SkippedCase{"CountOfLetters", {"-nabc", "-n+"}, {"-n0"}, "culture: \"-nabc\"" + no_digits},
        SkippedCase{"PlainWord", {"five", "-n2"}, {"-n2"}, "culture: \"five\"" + plain_word},
        SkippedCase{"CountInWordsGivenApart",
                    {"-n", "five"},
                    {"-n0"},
                    "culture: \"-n\"" + no_digits + "culture: \"five\"" + plain_word},
        SkippedCase{"EmptyArgument", {"", "-n2"}, {"-n2"}, "culture: \"\"" + plain_word},
        SkippedCase{"TopicGivenApart", {"-h", "ha"}, {"-h"}, "culture: \"ha\"" + plain_word},
        SkippedCase{"ControlBytesAreEscapedAndLongArgumentsCut",
                    {"\x1b[2J" + std::string(60, 'w'), "-\x07"},
                    {},
                    "culture: \"\\x1b[2J" + std::string(36, 'w') + "...\"" + plain_word +
                        "culture: \"-\\x07\"" + options_are},
        SkippedCase{"EachKindIsToldOnce",
                    {"a", "-x", "b", "-N1", "-y", "-U", "-n", "-nq", "--x", "--y", "-", "c", "-n1"},
                    {"-n1"},
                    "culture: \"a\"" + plain_word + "culture: \"-x\"" + options_are +
                        "culture: \"-N1\" is skipped: options are lower case; type \"-n1\"\n" +
                        "culture: \"-n\"" + no_digits +
                        "culture: \"--x\" is no option of culture; culture -h shows the help "
                        "and man culture tells more\n"},
        SkippedCase{"ThousandsOfArgumentsGiveOneNoteEach",
                    [] {
                      std::vector<std::string> arguments;
                      for (int i = 0; i < 3000; ++i)
                        arguments.insert(arguments.end(), {"w", "-x", "-S", "-n"});
                      arguments.push_back("-n2");
                      return arguments;
                    }(),
                    {"-n2"},
                    "culture: \"w\"" + plain_word + "culture: \"-x\"" + options_are +
                        "culture: \"-S\" is skipped: options are lower case; type \"-s\"\n" +
                        "culture: \"-n\"" + no_digits}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// The exit status: 1 after a string file that did not load, a report file
// asked for that could not be created, or a write to the screen or the
// report file that failed, once the run is over; 0 on every other path.
struct StatusCase {
  const char* name;
  std::vector<std::string> arguments;
  std::string keys;
  int status;
  std::string errors;
  // Standard output opened on this file instead of the pipe.
  std::string stdout_file = {};
  bool stdout_read_only = false;
  std::string string_file = test_support::key_echo_file();
};

void PrintTo(const StatusCase& status, std::ostream* out) { *out << status.name; }

class ExitStatus : public BinaryTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(ExitStatus, TellsWhetherTheRunFailed) {
  const StatusCase& c = GetParam();
  const bool needs_full_device =
      c.stdout_file == "/dev/full" ||
      std::find(c.arguments.begin(), c.arguments.end(), "-o/dev/full") != c.arguments.end();
  if (needs_full_device && access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  dir.write("culture.str", c.string_file);
  Launch launch{c.arguments, c.keys};
  launch.stdout_file = c.stdout_file;
  if (c.stdout_read_only) {
    dir.write("out", "");
    launch.stdout_file = dir.file("out");
    launch.stdout_read_only = true;
  }
  Outcome outcome = run(launch);
  EXPECT_FALSE(outcome.timed_out);
  EXPECT_EQ(outcome.signal, 0);
  EXPECT_EQ(outcome.status, c.status);
  EXPECT_EQ(outcome.err, c.errors);
}

const std::string cannot_write_screen =
    "culture: cannot write to standard output: No space left on device\n";
const std::string cannot_write_report =
    "culture: cannot write the report file \"/dev/full\": No space left on device\n";

INSTANTIATE_TEST_SUITE_P(
    Statuses, ExitStatus,
    ::testing::Values(
        StatusCase{"Cultures", {"-n2"}, "yn", 0, ""}, StatusCase{"Help", {"-h"}, "\n", 0, ""},
        StatusCase{"ReportWritten", {"-orep", "-n2"}, "", 0, ""},
        StatusCase{"SkippedArguments", {"-x", "-n0"}, "n", 0, "culture: \"-x\"" + options_are},
        StatusCase{"EmptyStringFile",
                   {"-n2"},
                   "x",
                   1,
                   "culture: cannot load \"culture.str\": the file is empty\n"
                   "culture: culture-check \"culture.str\" tells more\n",
                   {},
                   false,
                   ""},
        StatusCase{"ReportNotCreated",
                   {"-omissing/rep", "-n0"},
                   "\nn",
                   1,
                   "culture: cannot create the report file \"missing/rep\": No such file or "
                   "directory\n"},
        StatusCase{"EmptyReportName",
                   {"-n0", "-o"},
                   "\nn",
                   1,
                   "culture: -o has no file name, so there is no report file; type one "
                   "attached, as in -oreport.txt\n"},
        StatusCase{"ReportNotCreatedThenAnother",
                   {"-omissing/rep", "-orep", "-n1"},
                   "\n",
                   1,
                   "culture: cannot create the report file \"missing/rep\": No such file or "
                   "directory\n"},
        StatusCase{"ScreenOnAFullDevice", {"-n2"}, "yn", 1, cannot_write_screen, "/dev/full"},
        StatusCase{"HelpOnAFullDevice", {"-h"}, "\n", 1, cannot_write_screen, "/dev/full"},
        StatusCase{"ReportOnAFullDevice", {"-o/dev/full", "-n2"}, "", 1, cannot_write_report},
        StatusCase{"BothOnAFullDevice",
                   {"-o/dev/full", "-n2"},
                   "",
                   1,
                   cannot_write_report + cannot_write_screen,
                   "/dev/full"},
        StatusCase{"SilentScreenOnAFullDevice", {"-s", "-orep", "-n2"}, "", 0, "", "/dev/full"},
        StatusCase{"ScreenThatTakesNoWrite",
                   {"-n1"},
                   "n",
                   1,
                   "culture: cannot write to standard output: Bad file descriptor\n",
                   {},
                   true}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(BinaryTest, ReportFile) {
  Outcome outcome = run({{"-s", "-orep.txt", "-n3"}});
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(outcome.status, 0);
  std::string report = dir.read("rep.txt");
  EXPECT_EQ(report.substr(0, 14), "\r\n\r\nHEADER\r\n\r\n");
  EXPECT_EQ(count_of(report, "\r\nic"), 3u);
  EXPECT_EQ(count_of(report, "PROMPT"), 0u);
}

TEST_F(BinaryTest, ReportMatchesTheScreen) {
  Outcome outcome = run({{"-orep.txt", "-n2"}});
  EXPECT_EQ(outcome.out, dir.read("rep.txt"));
}

TEST_F(BinaryTest, PipedKeysAnswerInOrder) {
  Outcome outcome = run({{"-n2"}, "yyn"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(count_of(outcome.out, "PROMPT\r\n"), 3u);
  EXPECT_EQ(count_of(outcome.out, "\r\nic"), 6u);
  EXPECT_EQ(count_of(outcome.out, "HEADER"), 1u);
}

TEST_F(BinaryTest, EndOfInputEndsTheRun) {
  for (bool closed : {false, true}) {
    Launch launch{{"-n1"}};
    launch.close_stdin = closed;
    Outcome outcome = run(launch);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_FALSE(outcome.timed_out);
    EXPECT_EQ(count_of(outcome.out, "PROMPT\r\n"), 1u);
  }
}

TEST_F(BinaryTest, ReaderThatGoesAwayEarly) {
  Launch launch{{"-n500"}, "yyyyyyyyyy"};
  launch.read_at_most = 100;
  Outcome outcome = run(launch);
  EXPECT_EQ(outcome.signal, 0);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err, "");
}

TEST_F(BinaryTest, ClosedStandardOutputStillWritesTheReport) {
  Launch launch{{"-orep", "-n2"}};
  launch.close_stdout = true;
  Outcome outcome = run(launch);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(count_of(dir.read("rep"), "\r\nic"), 2u);
}

TEST_F(BinaryTest, SeedVariableMakesRunsRepeatable) {
  Launch launch{{"-n3"}, "yn"};
  launch.environment = {{"CULTURE_SEED", "4242"}};
  Outcome first = run(launch);
  Outcome second = run(launch);
  EXPECT_EQ(first.out, second.out);
  EXPECT_EQ(first.err, "");
  EXPECT_EQ(count_of(first.out, "\r\nic"), 6u);

  // The same run in-process, from a clock whose low 16 bits are the seed.
  console::MemoryPlatform platform;
  platform.files["culture.str"] = test_support::key_echo_file();
  platform.clock = 4242 + 3 * 65536;
  platform.input = "yn";
  test_support::run_in_process(platform, {"-n3"});
  EXPECT_EQ(first.out, platform.screen_bytes);
}

TEST_F(BinaryTest, InvalidSeedIsReportedOnStandardErrorOnly) {
  Launch launch{{"-n0"}, "n"};
  launch.environment = {{"CULTURE_SEED", "70000"}};
  Outcome outcome = run(launch);
  EXPECT_EQ(outcome.out, "\r\n\r\nHEADER\r\nPROMPT\r\n");
  EXPECT_EQ(outcome.err,
            "culture: CULTURE_SEED=\"70000\" ignored: larger than 65535; the dice are seeded from "
            "the clock\n");
  EXPECT_EQ(outcome.status, 0);
}

// Naming the loaded string file as the report, by any name, leaves it
// whole: the run reports a file that cannot be created and goes on.
TEST_F(BinaryTest, ReportOnTheLoadedStringFileIsRefused) {
  const std::string bytes = dir.read("culture.str");
  ASSERT_EQ(symlink("culture.str", dir.file("soft.str").c_str()), 0);
  ASSERT_EQ(link(dir.file("culture.str").c_str(), dir.file("hard.str").c_str()), 0);
  for (const std::string& name :
       {std::string("culture.str"), std::string("./culture.str"), dir.file("culture.str"),
        std::string("soft.str"), std::string("hard.str")}) {
    Outcome outcome = run({{"-o" + name, "-n0"}, "\nn"});
    EXPECT_EQ(outcome.out, "NO REPORT\r\n\r\n\r\n\r\nENTER\r\n\r\n\r\n\r\n\r\nHEADER\r\nPROMPT\r\n")
        << name;
    EXPECT_EQ(dir.read("culture.str"), bytes) << name;
  }
  // Another file of the same bytes is an ordinary report file.
  dir.write("copy.str", bytes);
  run({{"-ocopy.str", "-n0"}});
  EXPECT_EQ(dir.read("copy.str"), "\r\n\r\nHEADER\r\n");
}

// The program on a pseudo-terminal, as a job of a shell that does job
// control, with the test typing at the master side.
class TerminalRun : public BinaryTest {
 protected:
  // Half a megabyte of cultures, far more than a terminal holds unread: the
  // program is still writing the batch, whatever the test does meanwhile,
  // until the test reads the screen.
  static constexpr const char* long_batch = "-n5000";

  void start(JobStart how) { shell = std::make_unique<JobShell>(terminal, dir.path(), how); }
  void SetUp() override { ASSERT_TRUE(terminal.ok()); }

  void expect_mode_restored() {
    EXPECT_TRUE(test_support::same_mode(terminal.mode(), terminal.first_mode()));
  }
  // Waits until the job stops by signo with the terminal given back, then
  // brings it to the foreground and waits until its key wait begins again.
  void expect_stop_and_continue(int signo) {
    int status = shell->wait();
    ASSERT_TRUE(WIFSTOPPED(status)) << status;
    EXPECT_EQ(WSTOPSIG(status), signo);
    expect_mode_restored();
    ASSERT_TRUE(shell->fg());
    ASSERT_TRUE(terminal.key_wait_begins());
  }
  // Waits until the job ends by itself with the exit status, 0 unless
  // something failed.
  void expect_clean_end(int exit_status = 0) {
    int status = shell->wait();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), exit_status);
    expect_mode_restored();
  }

  PseudoTerminal terminal;
  std::unique_ptr<JobShell> shell;
};

TEST_F(TerminalRun, PromptShowsKeyIsNotEchoedModeComesBack) {
  start({{"-u"}});
  ASSERT_TRUE(terminal.screen_shows("PROMPT"));
  ASSERT_TRUE(terminal.key_wait_begins());
  terminal.type("n");
  expect_clean_end();
  // The terminal itself adds a CR before each LF.
  ASSERT_TRUE(terminal.screen_shows_line("PROMPT"));
  const std::string& screen = terminal.screen();
  EXPECT_EQ(screen.substr(screen.size() - 9), "PROMPT\r\r\n");
}

// Control keys and multi-byte keys at the prompt end the run like any
// other key that is not y: no signal, status 0, and no byte of the key
// left behind for the next reader of the terminal.  Ctrl-Z stops the
// program instead, and after fg the wait takes the key that ends the run.
struct NamedKey {
  const char* name;
  const char* bytes;
  bool stops = false;
};

// GoogleTest would print a case as its bytes, pointers included, in the
// listing that CTest takes its test names from; a case prints as its name.
void PrintTo(const NamedKey& key, std::ostream* out) { *out << key.name; }

class TerminalKey : public TerminalRun, public ::testing::WithParamInterface<NamedKey> {};

TEST_P(TerminalKey, EndsTheRunAndLeavesNothingBehind) {
  start({{"-u"}});
  ASSERT_TRUE(terminal.screen_shows("PROMPT"));
  ASSERT_TRUE(terminal.key_wait_begins());
  terminal.type(GetParam().bytes);
  if (GetParam().stops) {
    expect_stop_and_continue(SIGTSTP);
    terminal.type("n");
  }
  expect_clean_end();
  EXPECT_EQ(terminal.unread_input(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TerminalKey,
    ::testing::Values(NamedKey{"ControlC", "\x03"}, NamedKey{"ControlZ", "\x1a", true},
                      NamedKey{"ControlBackslash", "\x1c"}, NamedKey{"ArrowUp", "\x1b[A"},
                      NamedKey{"F5", "\x1b[15~"}, NamedKey{"TwoByteCharacter", "\xc3\xa9"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// Every signal whose default action ends the program finds the terminal
// restored first, whether it comes during the key wait or while a long
// batch is being written (the test reads nothing then, so that the
// program is still writing).
struct SignalCase {
  std::string name;
  int signo;
  bool in_batch;
};

void PrintTo(const SignalCase& signal_case, std::ostream* out) { *out << signal_case.name; }

class TerminalSignal : public TerminalRun, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(TerminalSignal, RestoresTheTerminalBeforeEnding) {
  const SignalCase& c = GetParam();
  if (c.in_batch) {
    start({{long_batch}});
    ASSERT_TRUE(terminal.screen_shows("HEADER"));
  } else {
    start({{"-u"}});
    ASSERT_TRUE(terminal.screen_shows("PROMPT"));
    ASSERT_TRUE(terminal.key_wait_begins());
  }
  ASSERT_TRUE(shell->signal(c.signo));
  int status = shell->wait();
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), c.signo);
  expect_mode_restored();
}

std::vector<SignalCase> signal_cases() {
  std::vector<SignalCase> cases;
  const std::pair<const char*, int> ending[] = {
    {"Hup", SIGHUP},
    {"Int", SIGINT},
    {"Quit", SIGQUIT},
    {"Abrt", SIGABRT},
    {"Alrm", SIGALRM},
    {"Term", SIGTERM},
    {"Usr1", SIGUSR1},
    {"Usr2", SIGUSR2},
    {"Xcpu", SIGXCPU},
    {"Xfsz", SIGXFSZ},
    {"Vtalrm", SIGVTALRM},
    {"Prof", SIGPROF},
    {"Sys", SIGSYS},
#if defined(__linux__)
    {"Io", SIGIO},
    {"Pwr", SIGPWR},
    {"Stkflt", SIGSTKFLT},
#endif
#if defined(SIGRTMIN)
    {"Rtmin", SIGRTMIN},
    {"Rtmax", SIGRTMAX},
#endif
  };
  for (const auto& [name, signo] : ending) cases.push_back({name, signo, false});
  cases.push_back({"TermInBatch", SIGTERM, true});
  cases.push_back({"HupInBatch", SIGHUP, true});
  cases.push_back({"Usr1InBatch", SIGUSR1, true});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminalSignal, ::testing::ValuesIn(signal_cases()),
                         [](const auto& param_info) { return param_info.param.name; });

// Ctrl-C still ends a long batch at once, and keys typed while it is being
// written are not echoed into the text.
TEST_F(TerminalRun, ControlCEndsALongBatch) {
  start({{long_batch}});
  ASSERT_TRUE(terminal.screen_shows("HEADER"));
  terminal.type("\x03");
  int status = shell->wait();
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), SIGINT);
  expect_mode_restored();
}

TEST_F(TerminalRun, KeysTypedDuringABatchAreNotEchoed) {
  start({{long_batch}});
  ASSERT_TRUE(terminal.screen_shows("HEADER"));
  terminal.type("QQ");
  ASSERT_TRUE(terminal.screen_shows("PROMPT"));
  // The keys typed ahead answer the prompt.
  expect_clean_end();
  EXPECT_EQ(terminal.screen().find('Q'), std::string::npos);
}

// A stop gives the terminal back while the program is stopped, and after
// fg the key wait takes one key without Enter and without echo again.
// SIGSTOP cannot be caught: the shell puts back its own mode then, as the
// test does here.  Each is done twice, so the second stop is guarded too.
// The stop comes from the shell, or from the suspend character typed at
// the prompt.
struct StopCase {
  const char* name;
  int signo;
  const char* typed = nullptr;
};

void PrintTo(const StopCase& stop, std::ostream* out) { *out << stop.name; }

class TerminalStop : public TerminalRun, public ::testing::WithParamInterface<StopCase> {};

TEST_P(TerminalStop, GivesBackTheTerminalAndTakesItAgainAfterFg) {
  const StopCase& c = GetParam();
  int signo = c.signo;
  start({{"-u"}});
  ASSERT_TRUE(terminal.screen_shows_line("PROMPT"));
  std::string screen_at_prompt = terminal.screen();
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(terminal.key_wait_begins());
    if (c.typed != nullptr)
      terminal.type(c.typed);
    else
      ASSERT_TRUE(shell->signal(signo));
    int status = shell->wait();
    ASSERT_TRUE(WIFSTOPPED(status)) << status;
    EXPECT_EQ(WSTOPSIG(status), signo);
    if (signo == SIGSTOP)
      tcsetattr(terminal.slave(), TCSANOW, &terminal.first_mode());
    else
      expect_mode_restored();
    ASSERT_TRUE(shell->fg());
  }
  ASSERT_TRUE(terminal.key_wait_begins());
  terminal.type("n");
  expect_clean_end();
  EXPECT_EQ(terminal.screen(), screen_at_prompt);
}

INSTANTIATE_TEST_SUITE_P(Stops, TerminalStop,
                         ::testing::Values(StopCase{"Tstp", SIGTSTP}, StopCase{"Ttin", SIGTTIN},
                                           StopCase{"Ttou", SIGTTOU}, StopCase{"Stop", SIGSTOP},
                                           StopCase{"ControlZ", SIGTSTP, "\x1a"}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// Ctrl-Z during a batch stops the program with the terminal given back;
// after fg the batch goes on to the prompt.
TEST_F(TerminalRun, ControlZDuringABatch) {
  start({{long_batch}});
  ASSERT_TRUE(terminal.screen_shows("HEADER"));
  terminal.type("\x1a");
  int status = shell->wait();
  ASSERT_TRUE(WIFSTOPPED(status)) << status;
  EXPECT_EQ(WSTOPSIG(status), SIGTSTP);
  expect_mode_restored();
  ASSERT_TRUE(shell->fg());
  ASSERT_TRUE(terminal.screen_shows("PROMPT"));
  ASSERT_TRUE(terminal.key_wait_begins());
  terminal.type("n");
  expect_clean_end();
}

// After SIGSTOP and the shell's own mode, fg brings back the program's
// mode during a batch too: keys typed then are not echoed.  The program's
// mode has flow control on where the shell's here has it off, which tells
// the test when it is back.
TEST_F(TerminalRun, EchoStaysOffAfterAStopDuringABatch) {
  start({{long_batch}});
  ASSERT_TRUE(terminal.screen_shows("HEADER"));
  ASSERT_TRUE(shell->signal(SIGSTOP));
  int status = shell->wait();
  ASSERT_TRUE(WIFSTOPPED(status)) << status;
  termios shell_mode = terminal.first_mode();
  shell_mode.c_iflag &= static_cast<tcflag_t>(~IXON);
  tcsetattr(terminal.slave(), TCSANOW, &shell_mode);
  ASSERT_TRUE(terminal.flow_control_switched(false));
  ASSERT_TRUE(shell->fg());
  ASSERT_TRUE(terminal.flow_control_switched(true));
  terminal.type("QQ");
  ASSERT_TRUE(terminal.screen_shows("PROMPT"));
  expect_clean_end();
  EXPECT_EQ(terminal.screen().find('Q'), std::string::npos);
}

// Started in the background, the program writes its header and stops at
// the key wait, as a read from the terminal would, without touching the
// shell's mode; after fg it takes its key.
TEST_F(TerminalRun, KeyWaitInTheBackgroundStops) {
  start({{"-u"}, false});
  ASSERT_TRUE(terminal.screen_shows("PROMPT"));
  int status = shell->wait();
  ASSERT_TRUE(WIFSTOPPED(status)) << status;
  EXPECT_EQ(WSTOPSIG(status), SIGTTIN);
  expect_mode_restored();
  // Continued in the background, it stops again.
  ASSERT_TRUE(shell->bg());
  status = shell->wait();
  ASSERT_TRUE(WIFSTOPPED(status)) << status;
  EXPECT_EQ(WSTOPSIG(status), SIGTTIN);
  expect_mode_restored();
  ASSERT_TRUE(shell->fg());
  ASSERT_TRUE(terminal.key_wait_begins());
  terminal.type("n");
  expect_clean_end();
}

// A signal the user set to be ignored stays ignored.
TEST_F(TerminalRun, IgnoredSignalStaysIgnored) {
  for (int signo : {SIGHUP, SIGTERM, SIGTSTP}) {
    PseudoTerminal own;
    JobShell job(own, dir.path(), {{"-u"}, true, signo});
    ASSERT_TRUE(own.screen_shows("PROMPT"));
    ASSERT_TRUE(own.key_wait_begins());
    ASSERT_TRUE(job.signal(signo));
    own.type("n");
    int status = job.wait();
    ASSERT_TRUE(WIFEXITED(status)) << strsignal(signo) << " " << status;
    EXPECT_TRUE(test_support::same_mode(own.mode(), own.first_mode()));
  }
}

// With standard output on a file, the texts of each prompt are shown on
// the terminal too: through standard error, or through the controlling
// terminal when standard error goes to a file as well.  The file gets
// exactly what it always gets.  The terminal adds a CR before each LF.
struct PromptStep {
  const char* shown;  // the text whose line is awaited on the screen
  const char* typed;
  bool key_wait;  // the wait for one key, not for Enter
};

struct ShownPromptCase {
  const char* name;
  std::vector<std::string> arguments;
  bool errors_to_file;
  std::vector<PromptStep> steps;
  std::string screen;
  std::string output;
  int status = 0;
};

void PrintTo(const ShownPromptCase& shown, std::ostream* out) { *out << shown.name; }

class TerminalShowsPrompt : public TerminalRun,
                            public ::testing::WithParamInterface<ShownPromptCase> {};

TEST_P(TerminalShowsPrompt, WhenTheOutputGoesToAFile) {
  const ShownPromptCase& c = GetParam();
  JobStart how{c.arguments};
  how.stdout_file = "out";
  if (c.errors_to_file) how.stderr_file = "err";
  start(how);
  for (const PromptStep& step : c.steps) {
    ASSERT_TRUE(terminal.screen_shows_line(step.shown)) << terminal.screen();
    if (step.key_wait) {
      ASSERT_TRUE(terminal.key_wait_begins());
    }
    terminal.type(step.typed);
  }
  expect_clean_end(c.status);
  EXPECT_EQ(terminal.screen(), c.screen);
  EXPECT_EQ(dir.read("out"), c.output);
  EXPECT_EQ(dir.read("err"), c.errors_to_file ? "" : missing);
}

const std::string enter_on_terminal = "\r\r\n\r\r\nENTER\r\r\n\r\r\n\r\r\n";

INSTANTIATE_TEST_SUITE_P(
    ShownPrompts, TerminalShowsPrompt,
    ::testing::Values(ShownPromptCase{"ContinuePromptOnStandardError",
                                      {"-n0"},
                                      false,
                                      {{"PROMPT", "n", true}},
                                      "PROMPT\r\r\n",
                                      header + prompt},
                      ShownPromptCase{"ContinuePromptOnTheControllingTerminal",
                                      {"-n0"},
                                      true,
                                      {{"PROMPT", "n", true}},
                                      "PROMPT\r\r\n",
                                      header + prompt},
                      ShownPromptCase{"EnterPromptAfterHelp",
                                      {"-h"},
                                      true,
                                      {{"ENTER", "\r", false}},
                                      enter_on_terminal,
                                      "MISSING\r\n\r\n\r\nENTER\r\n\r\n\r\n"},
                      ShownPromptCase{
                          "ReportThatCannotBeCreated",
                          {"-omissing/rep", "-n0"},
                          false,
                          {{"ENTER", "\r", false}, {"PROMPT", "n", true}},
                          "culture: cannot create the report file \"missing/rep\": No such file "
                          "or directory\r\nNO REPORT\r\r\n\r\r\n\r\r\n\r\r\nENTER\r\r\n"
                          "\r\r\n\r\r\nPROMPT\r\r\n",
                          cannot_create + header + prompt,
                          1}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// The waits for Enter: after a help listing, and after a report file that
// cannot be created, where the line typed answers no later prompt.
TEST_F(TerminalRun, HelpListingWaitsForEnter) {
  start({{"-h"}});
  ASSERT_TRUE(terminal.screen_shows("ENTER"));
  terminal.type("ab\r");
  expect_clean_end();
  EXPECT_EQ(terminal.screen().find("ab"), std::string::npos);
}

TEST_F(TerminalRun, FailedReportFileWaitsForEnter) {
  start({{"-o" + dir.file("missing/report"), "-n1"}});
  ASSERT_TRUE(terminal.screen_shows("ENTER"));
  terminal.type("y\r");
  ASSERT_TRUE(terminal.screen_shows("PROMPT"));
  ASSERT_TRUE(terminal.key_wait_begins());
  terminal.type("n");
  expect_clean_end(1);
  EXPECT_EQ(count_of(terminal.screen(), "PROMPT"), 1u);
  EXPECT_EQ(count_of(terminal.screen(), "HEADER"), 1u);
}

}  // namespace
