#include "console/terminal.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <string>

#include "child_process.h"
#include "pseudo_terminal.h"

namespace console {
namespace {

using test_support::OwnChild;
using test_support::PseudoTerminal;
using test_support::same_mode;

// The key reader runs in a child of the test, which is left with the key as
// its exit status; the test types once the terminal is raw, as a user
// would at the prompt.
class TerminalKeyTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(terminal.ok()); }

  OwnChild start_reader(KeyWaitHook hook = nullptr) {
    pid_t child = test_support::fork_tied_child();
    if (child == 0) {
      // Should a wait never end, the alarm ends the child instead.
      alarm(20);
      set_key_wait_hook(hook);
      terminal_begin(terminal.slave());
      int key = terminal_read_key();
      terminal_end();
      _exit(key);
    }
    return OwnChild(child);
  }

  // The key read after typing, or -1.
  int key_after_typing(const std::string& typed) {
    OwnChild child = start_reader();
    if (!child.started()) return -1;
    EXPECT_TRUE(terminal.key_wait_begins());
    terminal.type(typed);
    int status = child.wait();
    if (status < 0 || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
  }

  PseudoTerminal terminal;
};

TEST_F(TerminalKeyTest, OneKeyWithoutEchoAndModeRestored) {
  struct Case {
    std::string typed;
    int key;
  };
  const Case cases[] = {
      {"y", 'y'},         {"\x1b[A", 0x1b},  // arrow key
      {"\x1b[15~", 0x1b},                    // function key F5
      {"\x1bOP", 0x1b},                      // F1
      {"\xc3\xa9", 0xc3},                    // a two-byte character
      {"\x03", 3},                           // Ctrl-C is a key, not a signal
      {"\x1c", 0x1c},                        // so is the quit character
      {"\x13", 0x13},                        // and Ctrl-S
      {"\r", '\n'},                          // Enter, as the terminal maps it
  };
  for (const Case& c : cases) {
    EXPECT_EQ(key_after_typing(c.typed), c.key) << testing::PrintToString(c.typed);
    EXPECT_TRUE(same_mode(terminal.mode(), terminal.first_mode()));
    EXPECT_EQ(terminal.unread_input(), "");
    EXPECT_EQ(terminal.screen(), "") << "echoed " << testing::PrintToString(c.typed);
  }
}

// The suspend character alone keeps its signal at the key wait, so that
// Ctrl-Z stops the program there (the job-control tests of the built
// program see the stop and the wait going on after fg).
TEST_F(TerminalKeyTest, OnlyTheSuspendCharacterKeepsItsSignal) {
  OwnChild child = start_reader();
  ASSERT_TRUE(child.started());
  ASSERT_TRUE(terminal.key_wait_begins());
  termios mode = terminal.mode();
  terminal.type("n");
  int status = child.wait();
  ASSERT_GE(status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 'n') << status;
  EXPECT_NE(mode.c_lflag & ISIG, 0u);
  EXPECT_EQ(mode.c_cc[VSUSP], terminal.first_mode().c_cc[VSUSP]);
  EXPECT_EQ(mode.c_cc[VINTR], _POSIX_VDISABLE);
  EXPECT_EQ(mode.c_cc[VQUIT], _POSIX_VDISABLE);
}

TEST_F(TerminalKeyTest, TypeAheadStaysForTheNextWait) {
  EXPECT_EQ(key_after_typing("ny"), 'n');
  EXPECT_EQ(terminal.unread_input(), "y");
}

// A signal that comes after the terminal is raw but before the wait blocks
// must still end the wait.  The hook sends it at exactly that point; should
// the wait miss it, the alarm ends the child by another signal.
TEST_F(TerminalKeyTest, SignalJustBeforeTheWaitEndsIt) {
  OwnChild child = start_reader([] { raise(SIGTERM); });
  ASSERT_TRUE(child.started());
  int status = child.wait();
  ASSERT_GE(status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), SIGTERM) << strsignal(WTERMSIG(status));
  EXPECT_TRUE(same_mode(terminal.mode(), terminal.first_mode()));
}

TEST_F(TerminalKeyTest, NoTerminalNoCharge) {
  test_support::Pipe pipe;
  ASSERT_TRUE(test_support::open_pipe(pipe));
  EXPECT_FALSE(terminal_begin(pipe.read.get()));
  EXPECT_EQ(terminal_read_key(), 0);
}

}  // namespace
}  // namespace console
