#include "console/terminal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <thread>

namespace console {
namespace {

bool same_mode(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

// What is left to read, looked at without waiting and without disturbing
// the mode the key reader restored.
std::string pending(int fd) {
  termios saved{};
  tcgetattr(fd, &saved);
  termios peek = saved;
  peek.c_lflag &= static_cast<tcflag_t>(~ICANON);
  peek.c_cc[VMIN] = 0;
  peek.c_cc[VTIME] = 0;
  tcsetattr(fd, TCSANOW, &peek);
  std::string bytes;
  char buffer[64];
  ssize_t got;
  while ((got = read(fd, buffer, sizeof buffer)) > 0)
    bytes.append(buffer, static_cast<std::size_t>(got));
  tcsetattr(fd, TCSANOW, &saved);
  return bytes;
}

std::string drain(int fd) {
  int flags = fcntl(fd, F_GETFL);
  fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  std::string bytes;
  char buffer[256];
  ssize_t got;
  while ((got = read(fd, buffer, sizeof buffer)) > 0)
    bytes.append(buffer, static_cast<std::size_t>(got));
  fcntl(fd, F_SETFL, flags);
  return bytes;
}

class TerminalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    ASSERT_EQ(tcgetattr(slave, &before), 0);
  }
  void TearDown() override {
    close(master);
    close(slave);
  }
  // Types once the reader has put the terminal into raw mode, as a user
  // would at the prompt: bytes typed before that meet the normal line
  // discipline, which echoes them and turns Ctrl-C into a signal.
  int key_after_typing(const std::string& typed) {
    int key = -1;
    std::thread reader([&] { key = terminal_read_key(slave); });
    bool raw = false;
    for (int i = 0; i < 500 && !raw; ++i) {
      termios now{};
      tcgetattr(slave, &now);
      raw = (now.c_lflag & ICANON) == 0;
      if (!raw) usleep(2000);
    }
    EXPECT_TRUE(raw);
    EXPECT_EQ(write(master, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
    reader.join();
    return key;
  }

  int master = -1;
  int slave = -1;
  termios before{};
};

TEST_F(TerminalTest, OneKeyWithoutEchoAndModeRestored) {
  struct Case {
    std::string typed;
    int key;
    std::string left;
  };
  const Case cases[] = {
      {"y", 'y', ""},         {"\x1b[A", 0x1b, ""},  // arrow key
      {"\x1b[15~", 0x1b, ""},                        // function key F5
      {"\x1bOP", 0x1b, ""},                          // F1
      {"\xc3\xa9", 0xc3, ""},                        // a two-byte character
      {"\x03", 3, ""},                               // Ctrl-C is a key, not a signal
      {"\x1a", 0x1a, ""},                            // so is Ctrl-Z
      {"\x13", 0x13, ""},                            // and Ctrl-S
      {"\r", '\n', ""},                              // Enter, as the terminal maps it
  };
  for (const Case& c : cases) {
    EXPECT_EQ(key_after_typing(c.typed), c.key) << testing::PrintToString(c.typed);
    termios after{};
    ASSERT_EQ(tcgetattr(slave, &after), 0);
    EXPECT_TRUE(same_mode(before, after));
    EXPECT_EQ(pending(slave), c.left);
    EXPECT_EQ(drain(master), "") << "echoed " << testing::PrintToString(c.typed);
  }
}

TEST_F(TerminalTest, TypeAheadStaysForTheNextWait) {
  EXPECT_EQ(key_after_typing("ny"), 'n');
  EXPECT_EQ(pending(slave), "y");
}

// A signal that comes after the handlers are in place but before the wait
// blocks must still end the wait.  The hook sends it at exactly that point;
// should the wait miss it, the alarm ends the child by another signal.
TEST_F(TerminalTest, SignalJustBeforeTheWaitEndsIt) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    alarm(10);
    set_key_wait_hook([] { raise(SIGTERM); });
    terminal_read_key(slave);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), SIGTERM) << strsignal(WTERMSIG(status));
  termios after{};
  ASSERT_EQ(tcgetattr(slave, &after), 0);
  EXPECT_TRUE(same_mode(before, after));
}

}  // namespace
}  // namespace console
