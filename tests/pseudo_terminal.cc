#include "pseudo_terminal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <utility>

#if defined(CULTURE_HAVE_PTY_H)
#include <pty.h>
#elif defined(CULTURE_HAVE_UTIL_H)
#include <util.h>
#elif defined(CULTURE_HAVE_LIBUTIL_H)
#include <libutil.h>
#endif

#include "child_process.h"
#include "child_signals.h"

namespace test_support {
namespace {

constexpr int patience_ms = 20000;

using Clock = std::chrono::steady_clock;

int ms_left(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

bool same_mode(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

PseudoTerminal::PseudoTerminal() {
  int master = -1;
  if (openpty(&master, &slave_, nullptr, nullptr, nullptr) != 0) return;
  // Only a child that is handed the terminal gets it.
  if (!set_close_on_exec(master) || !set_close_on_exec(slave_)) {
    close(master);
    return;
  }
  // Flow control by Ctrl-S and Ctrl-Q, whose switching off the master is
  // told of.
  termios mode{};
  tcgetattr(slave_, &mode);
  mode.c_iflag |= IXON;
  mode.c_cc[VSTOP] = 0x13;
  mode.c_cc[VSTART] = 0x11;
  int packet = 1;
  if (tcsetattr(slave_, TCSANOW, &mode) != 0 || ioctl(master, TIOCPKT, &packet) != 0 ||
      tcgetattr(slave_, &first_mode_) != 0) {
    close(master);
    return;
  }
  master_ = master;
}

PseudoTerminal::~PseudoTerminal() {
  if (master_ >= 0) close(master_);
  if (slave_ >= 0) close(slave_);
}

termios PseudoTerminal::mode() const {
  termios now{};
  tcgetattr(slave_, &now);
  return now;
}

void PseudoTerminal::type(const std::string& keys) const {
  if (write(master_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size()))
    ADD_FAILURE() << "typing failed";
}

bool PseudoTerminal::read_packet(int timeout_ms) {
  pollfd ready{master_, POLLIN, 0};
  int polled;
  do {
    polled = poll(&ready, 1, timeout_ms);
  } while (polled < 0 && errno == EINTR);
  if (polled != 1) return false;
  char packet[4097];
  ssize_t got = read(master_, packet, sizeof packet);
  if (got <= 0) return false;
  if (packet[0] == TIOCPKT_DATA) screen_.append(packet + 1, static_cast<std::size_t>(got - 1));
  if ((packet[0] & TIOCPKT_NOSTOP) != 0) note_flow_control(false);
  if ((packet[0] & TIOCPKT_DOSTOP) != 0) note_flow_control(true);
  return true;
}

// The terminal keeps only the latest switch until the master reads it: a
// program that switches flow control on and off again before the test
// reads reports the second switch alone.  Two reports the same way thus
// mean that a switch the other way came between them.
void PseudoTerminal::note_flow_control(bool on) {
  if (on == flow_on_) (on ? flow_switched_off_ : flow_switched_on_) = true;
  (on ? flow_switched_on_ : flow_switched_off_) = true;
  flow_on_ = on;
}

bool PseudoTerminal::screen_shows(const std::string& text) {
  auto deadline = Clock::now() + std::chrono::milliseconds(patience_ms);
  while (screen_.find(text) == std::string::npos)
    if (!read_packet(ms_left(deadline))) return false;
  return true;
}

bool PseudoTerminal::screen_shows_line(const std::string& text) {
  if (!screen_shows(text)) return false;
  std::size_t after = screen_.find(text) + text.size();
  auto deadline = Clock::now() + std::chrono::milliseconds(patience_ms);
  while (screen_.find('\n', after) == std::string::npos)
    if (!read_packet(ms_left(deadline))) return false;
  return true;
}

bool PseudoTerminal::flow_control_switched(bool on) {
  bool& switched = on ? flow_switched_on_ : flow_switched_off_;
  auto deadline = Clock::now() + std::chrono::milliseconds(patience_ms);
  while (!switched)
    if (!read_packet(ms_left(deadline))) return false;
  switched = false;
  return true;
}

const std::string& PseudoTerminal::screen() {
  // What was written to the terminal before this call can still be on its
  // way to the master.  A mark written behind it arrives after all of it,
  // so the screen is read up to the mark, which is then taken off.  The
  // mark goes one byte at a time, each when the terminal has room, so that
  // a full terminal is read from instead of blocking the write.
  static const std::string mark = "\x1b[culture-test-mark]";
  std::size_t from = screen_.size();
  std::size_t sent = 0;
  auto deadline = Clock::now() + std::chrono::milliseconds(patience_ms);
  while (screen_.find(mark, from) == std::string::npos) {
    pollfd ready[2] = {{master_, POLLIN, 0}, {sent < mark.size() ? slave_ : -1, POLLOUT, 0}};
    int polled = poll(ready, 2, ms_left(deadline));
    if (polled < 0 && errno == EINTR) continue;
    if (polled <= 0) {
      ADD_FAILURE() << "the screen's mark did not come back";
      return screen_;
    }
    if (ready[0].revents != 0) read_packet(0);
    if ((ready[1].revents & POLLOUT) != 0 && write(slave_, &mark[sent], 1) == 1) ++sent;
  }
  screen_.erase(screen_.find(mark, from), mark.size());
  return screen_;
}

std::string PseudoTerminal::unread_input() const {
  termios saved = mode();
  termios peek = saved;
  peek.c_lflag &= static_cast<tcflag_t>(~ICANON);
  peek.c_cc[VMIN] = 0;
  peek.c_cc[VTIME] = 0;
  tcsetattr(slave_, TCSANOW, &peek);
  std::string bytes;
  char buffer[64];
  ssize_t got;
  while ((got = read(slave_, buffer, sizeof buffer)) > 0)
    bytes.append(buffer, static_cast<std::size_t>(got));
  tcsetattr(slave_, TCSANOW, &saved);
  return bytes;
}

namespace {

struct Command {
  char name;
  int argument;
};

// Puts fd on a new file of that name, when there is a name.
void redirect(int fd, const std::string& name) {
  if (name.empty()) return;
  int file = open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (file < 0 || dup2(file, fd) < 0) _exit(127);
  close(file);
}

[[noreturn]] void exec_job(int terminal, const std::string& dir, const JobStart& start) {
  setpgid(0, 0);
  if (start.foreground) tcsetpgrp(terminal, getpid());
  // What the shell ignores for itself is not the job's to inherit, nor is
  // what the test binary ignores.
  restore_default_signals();
  if (start.ignored_signal != 0) signal(start.ignored_signal, SIG_IGN);
  rlimit no_core{0, 0};
  setrlimit(RLIMIT_CORE, &no_core);
  for (int fd = 0; fd <= 2; ++fd) dup2(terminal, fd);
  close_other_descriptors(3);
  if (chdir(dir.c_str()) != 0) _exit(127);
  redirect(STDOUT_FILENO, start.stdout_file);
  redirect(STDERR_FILENO, start.stderr_file);
  const char* program = start.program.empty() ? CULTURE_BINARY : start.program.c_str();
  std::vector<char*> argv{const_cast<char*>(program)};
  for (const std::string& a : start.arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execv(program, argv.data());
  _exit(127);
}

[[noreturn]] void run_shell(int terminal, const std::string& dir, const JobStart& start,
                            int commands, int answers) {
  close_other_descriptors(3, {terminal, commands, answers});
  if (setsid() < 0 || ioctl(terminal, TIOCSCTTY, 0) != 0) _exit(126);
  for (int signo : {SIGTSTP, SIGTTIN, SIGTTOU}) signal(signo, SIG_IGN);
  pid_t job = fork_tied_child();
  if (job < 0) _exit(126);
  if (job == 0) {
    close(commands);
    close(answers);
    exec_job(terminal, dir, start);
  }
  setpgid(job, job);
  bool ended = false;
  Command command{};
  while (read(commands, &command, sizeof command) == sizeof command) {
    int answer = 0;
    switch (command.name) {
      case 'w':
        if (ended || waitpid(job, &answer, WUNTRACED) != job) {
          answer = -1;
          break;
        }
        ended = !WIFSTOPPED(answer);
        if (!ended) tcsetpgrp(terminal, getpgrp());
        break;
      case 'f':
        // The terminal first, so that the job is in the foreground when it
        // goes on.
        answer = ended || tcsetpgrp(terminal, job) != 0 ? -1 : kill(job, SIGCONT);
        break;
      case 'b':
        answer = ended ? -1 : kill(job, SIGCONT);
        break;
      case 's':
        answer = ended ? -1 : kill(job, command.argument);
        break;
      default:
        answer = -1;
    }
    if (write(answers, &answer, sizeof answer) != sizeof answer) break;
  }
  // The test has gone: so does the job.
  if (!ended) {
    kill(job, SIGKILL);
    waitpid(job, nullptr, 0);
  }
  _exit(0);
}

}  // namespace

JobShell::JobShell(const PseudoTerminal& terminal, const std::string& dir, const JobStart& start) {
  Pipe commands;
  Pipe answers;
  if (!open_pipe(commands) || !open_pipe(answers)) return;
  pid_t shell = fork_tied_child();
  if (shell == 0) run_shell(terminal.slave(), dir, start, commands.read.get(), answers.write.get());
  to_shell_ = std::move(commands.write);
  from_shell_ = std::move(answers.read);
  shell_ = OwnChild(shell);
}

JobShell::~JobShell() {
  // Without its commands the shell kills its job and ends.
  to_shell_.reset();
  from_shell_.reset();
  // A shell that did not answer is stuck waiting for its job; its job,
  // tied to it, goes with it.
  if (stuck_)
    shell_.kill_and_wait();
  else
    shell_.wait();
}

int JobShell::ask(char command, int argument) {
  Command sent{command, argument};
  if (!shell_.started() || write(to_shell_.get(), &sent, sizeof sent) != sizeof sent) return -1;
  pollfd ready{from_shell_.get(), POLLIN, 0};
  int answer = -1;
  if (poll(&ready, 1, patience_ms) != 1 ||
      read(from_shell_.get(), &answer, sizeof answer) != sizeof answer) {
    stuck_ = true;
    return -1;
  }
  return answer;
}

int JobShell::wait() { return ask('w', 0); }
bool JobShell::fg() { return ask('f', 0) == 0; }
bool JobShell::bg() { return ask('b', 0) == 0; }
bool JobShell::signal(int signo) { return ask('s', signo) == 0; }

}  // namespace test_support
