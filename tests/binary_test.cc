// Tests of the built executable: real processes, pipes and a terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>

#include "process.h"
#include "test_support.h"

namespace {

using test_support::Launch;
using test_support::Outcome;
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

TEST_F(BinaryTest, MissingStringFile) {
  TempDir empty;
  Outcome outcome = test_support::run_culture_binary(empty.path(), {{"-orep"}, "x"});
  EXPECT_EQ(outcome.out, load_failure);
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(empty.read("rep"), "<missing>");
}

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

// A pseudo-terminal: the program's controlling terminal, with the test
// typing at the master side.
class TerminalRun : public BinaryTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    ASSERT_EQ(tcgetattr(slave, &before), 0);
    child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      setsid();
      ioctl(slave, TIOCSCTTY, 0);
      dup2(slave, 0);
      dup2(slave, 1);
      dup2(slave, 2);
      for (int fd = 3; fd < 256; ++fd) close(fd);
      if (chdir(dir.path().c_str()) != 0) _exit(127);
      const char* argv[] = {CULTURE_BINARY, "-u", nullptr};
      execv(CULTURE_BINARY, const_cast<char**>(argv));
      _exit(127);
    }
  }
  void TearDown() override {
    if (child > 0 && !reaped) {
      kill(child, SIGKILL);
      waitpid(child, nullptr, 0);
    }
    close(master);
    close(slave);
  }

  // Reads the screen until text appears or five seconds pass.
  bool screen_shows(const std::string& text) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (screen.find(text) == std::string::npos) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      pollfd ready{master, POLLIN, 0};
      if (poll(&ready, 1, 50) != 1) continue;
      char buffer[4096];
      ssize_t got = read(master, buffer, sizeof buffer);
      if (got > 0) screen.append(buffer, static_cast<std::size_t>(got));
    }
    return true;
  }

  // Whatever the program wrote after the last look, up to its exit.
  void collect_rest() {
    for (;;) {
      pollfd ready{master, POLLIN, 0};
      if (poll(&ready, 1, 200) != 1) return;
      char buffer[4096];
      ssize_t got = read(master, buffer, sizeof buffer);
      if (got <= 0) return;
      screen.append(buffer, static_cast<std::size_t>(got));
    }
  }

  // The terminal mode once the program reads its key: echo and line
  // editing are off.  Polled, as the program switches a moment after the
  // prompt is written.
  bool waits_in_raw_mode() {
    for (int i = 0; i < 100; ++i) {
      termios now{};
      tcgetattr(slave, &now);
      if ((now.c_lflag & (ECHO | ICANON)) == 0) return true;
      usleep(20000);
    }
    return false;
  }

  int wait_status() {
    int status = 0;
    for (int i = 0; i < 250; ++i) {
      if (waitpid(child, &status, WNOHANG) == child) {
        reaped = true;
        return status;
      }
      usleep(20000);
    }
    return -1;
  }

  void expect_mode_restored() {
    termios after{};
    ASSERT_EQ(tcgetattr(slave, &after), 0);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    EXPECT_EQ(after.c_oflag, before.c_oflag);
    EXPECT_EQ(std::memcmp(after.c_cc, before.c_cc, sizeof after.c_cc), 0);
  }

  void type(const std::string& keys) {
    ASSERT_EQ(write(master, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }

  int master = -1;
  int slave = -1;
  pid_t child = -1;
  bool reaped = false;
  termios before{};
  std::string screen;
};

TEST_F(TerminalRun, PromptShowsKeyIsNotEchoedModeComesBack) {
  ASSERT_TRUE(screen_shows("PROMPT"));
  ASSERT_TRUE(waits_in_raw_mode());
  type("n");
  int status = wait_status();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  collect_rest();
  // The terminal itself adds a CR before each LF.
  EXPECT_EQ(screen.substr(screen.size() - 9), "PROMPT\r\r\n");
  expect_mode_restored();
}

// Control keys and multi-byte keys at the prompt end the run like any
// other key that is not y: no signal, status 0, and no byte of the key
// left behind for the next reader of the terminal.
struct NamedKey {
  const char* name;
  const char* bytes;
};

class TerminalKey : public TerminalRun, public ::testing::WithParamInterface<NamedKey> {};

TEST_P(TerminalKey, EndsTheRunAndLeavesNothingBehind) {
  ASSERT_TRUE(screen_shows("PROMPT"));
  ASSERT_TRUE(waits_in_raw_mode());
  type(GetParam().bytes);
  int status = wait_status();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  expect_mode_restored();
  termios peek = before;
  peek.c_lflag &= static_cast<tcflag_t>(~ICANON);
  peek.c_cc[VMIN] = 0;
  peek.c_cc[VTIME] = 0;
  tcsetattr(slave, TCSANOW, &peek);
  char byte;
  EXPECT_EQ(read(slave, &byte, 1), 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, TerminalKey,
                         ::testing::Values(NamedKey{"ControlC", "\x03"},
                                           NamedKey{"ControlZ", "\x1a"},
                                           NamedKey{"ArrowUp", "\x1b[A"},
                                           NamedKey{"F5", "\x1b[15~"},
                                           NamedKey{"TwoByteCharacter", "\xc3\xa9"}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// A signal that ends the program during the wait finds the terminal
// restored first.
class TerminalSignal : public TerminalRun, public ::testing::WithParamInterface<int> {};

TEST_P(TerminalSignal, RestoresTheTerminalBeforeEnding) {
  ASSERT_TRUE(screen_shows("PROMPT"));
  ASSERT_TRUE(waits_in_raw_mode());
  kill(child, GetParam());
  int status = wait_status();
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), GetParam());
  expect_mode_restored();
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminalSignal, ::testing::Values(SIGTERM, SIGHUP, SIGINT));

}  // namespace
