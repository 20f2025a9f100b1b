#include "console/terminal.h"

#include <poll.h>
#include <pthread.h>
#include <signal.h>  // NOLINT(modernize-deprecated-headers): sigaction is POSIX, not C++
#include <sys/select.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace console {
namespace {

// Signals whose default action ends the program; each of them finds the
// terminal put back first.  The faults that the processor raises on an
// instruction (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP) are left alone:
// they mean the program itself is broken, and the core file, a debugger or
// the sanitizers should see them untouched where they happened.  SIGPIPE
// is ignored for the whole run, so that writes fail instead.
constexpr int ending_signals[] = {
    SIGHUP,
    SIGINT,
    SIGQUIT,
    SIGABRT,
    SIGALRM,
    SIGTERM,
    SIGUSR1,
    SIGUSR2,
    SIGXCPU,
    SIGXFSZ,
    SIGVTALRM,
    SIGPROF,
    SIGSYS,
#if defined(__linux__)
    // Elsewhere SIGIO is ignored by default; here it ends the program, and
    // so do these two.
    SIGIO,
    SIGPWR,
    SIGSTKFLT,
#endif
};

// Signals that stop the program; SIGSTOP cannot be caught, and the shell
// puts its own mode back while the program is stopped by it.
constexpr int stop_signals[] = {SIGTSTP, SIGTTIN, SIGTTOU};

// Highest signal number the module keeps track of.
constexpr int signal_capacity = 128;

enum Mode : int {
  kUserMode,   // the mode found on the terminal
  kQuietMode,  // the same without echo: what the program runs in
  kKeyMode,    // one key, without echo, line editing or signal keys
};

// The state below is read and written by the signal handlers.  The main
// code touches it only while every handled signal is blocked, and every
// handler runs with them all blocked, so that no two ever meet.
int terminal_fd = -1;
termios user_mode{};
volatile std::sig_atomic_t wanted_mode = kUserMode;
// Set while the terminal is in one of the program's modes and user_mode
// holds the mode to put back.
volatile std::sig_atomic_t taken = 0;
sigset_t handled_signals;
bool handler_installed[signal_capacity];
struct sigaction previous_action[signal_capacity];
KeyWaitHook key_wait_hook = nullptr;

termios mode_for(Mode mode) {
  termios result = user_mode;
  if (mode == kQuietMode) result.c_lflag &= static_cast<tcflag_t>(~(ECHO | ECHONL));
  if (mode == kKeyMode) {
    // Ctrl-C and the quit character are keys like any other, and without
    // IXON so are Ctrl-S and Ctrl-Q.  The suspend character keeps its
    // signal, so that Ctrl-Z stops the program at the prompt as it does
    // during a batch.
    result.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ECHONL | IEXTEN));
    result.c_iflag &= static_cast<tcflag_t>(~IXON);
    result.c_cc[VINTR] = _POSIX_VDISABLE;
    result.c_cc[VQUIT] = _POSIX_VDISABLE;
    result.c_cc[VMIN] = 1;
    result.c_cc[VTIME] = 0;
  }
  return result;
}

// Whether the terminal's modes are the program's to change.  A terminal
// that is not the controlling one knows no foreground and no background.
bool in_foreground() {
  pid_t group = tcgetpgrp(terminal_fd);
  if (group < 0) return errno == ENOTTY;
  return group == getpgrp();
}

// Puts the wanted mode on the terminal, remembering the mode found there
// when the program takes it afresh.  Only from the foreground: in the
// background the terminal and its mode are the shell's.
void put_wanted_mode() {
  if (terminal_fd < 0 || !in_foreground()) return;
  if (taken == 0) {
    if (wanted_mode == kUserMode || tcgetattr(terminal_fd, &user_mode) != 0) return;
  }
  termios mode = mode_for(static_cast<Mode>(wanted_mode));
  if (tcsetattr(terminal_fd, TCSANOW, &mode) == 0) taken = 1;
}

void give_back_mode() {
  if (taken != 0 && in_foreground()) tcsetattr(terminal_fd, TCSANOW, &user_mode);
  taken = 0;
}

void set_action(int signo, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_mask = handled_signals;
  action.sa_flags = SA_RESTART;
  sigaction(signo, &action, nullptr);
}

// The handlers use only async-signal-safe calls (tcsetattr, sigaction,
// raise and the like), so they may run at any point of the program.
extern "C" void give_back_and_end(int signo) {
  int saved_errno = errno;
  give_back_mode();
  // The signal is blocked while its handler runs; raised again with its
  // default action, it ends the program as soon as the handler returns.
  set_action(signo, SIG_DFL);
  raise(signo);
  errno = saved_errno;
}

extern "C" void give_back_and_stop(int signo);

extern "C" void take_back(int) {
  int saved_errno = errno;
  put_wanted_mode();
  errno = saved_errno;
}

void give_back_and_stop(int signo) {
  int saved_errno = errno;
  give_back_mode();
  set_action(signo, SIG_DFL);
  raise(signo);
  sigset_t just_this;
  sigemptyset(&just_this);
  sigaddset(&just_this, signo);
  // The program stops here, and goes on from here once continued.
  pthread_sigmask(SIG_UNBLOCK, &just_this, nullptr);
  // SIGCONT's handler, which runs next, puts the program's mode back.
  set_action(signo, give_back_and_stop);
  errno = saved_errno;
}

template <typename Visit>
void for_each_handled_signal(Visit visit) {
  for (int signo : ending_signals) visit(signo, give_back_and_end);
#if defined(SIGRTMIN) && defined(SIGRTMAX)
  // Real-time signals end the program by default too.
  for (int signo = SIGRTMIN; signo <= SIGRTMAX && signo < signal_capacity; ++signo)
    visit(signo, give_back_and_end);
#endif
  for (int signo : stop_signals) visit(signo, give_back_and_stop);
  visit(SIGCONT, take_back);
}

// Called with every handled signal blocked.
void install_handlers() {
  for_each_handled_signal([](int signo, void (*handler)(int)) {
    handler_installed[signo] = false;
    struct sigaction current {};
    if (sigaction(signo, nullptr, &current) != 0) return;
    // A signal the user chose to ignore (nohup, for one) stays ignored.
    if (current.sa_handler == SIG_IGN) return;
    previous_action[signo] = current;
    set_action(signo, handler);
    handler_installed[signo] = true;
  });
}

void restore_handlers() {
  for_each_handled_signal([](int signo, void (*)(int)) {
    if (handler_installed[signo]) sigaction(signo, &previous_action[signo], nullptr);
    handler_installed[signo] = false;
  });
}

// Runs change with every handled signal blocked.
template <typename Change>
void guarded(Change change) {
  sigset_t open_mask;
  pthread_sigmask(SIG_BLOCK, &handled_signals, &open_mask);
  change();
  pthread_sigmask(SIG_SETMASK, &open_mask, nullptr);
}

// One byte that is already on its way, or -1 when none comes soon.  The
// bytes of one key arrive together, so a short wait is enough.
int read_pending_byte(int fd) {
  struct pollfd ready {};
  ready.fd = fd;
  ready.events = POLLIN;
  if (poll(&ready, 1, 30) != 1) return -1;
  unsigned char byte = 0;
  if (read(fd, &byte, 1) != 1) return -1;
  return byte;
}

// Drops the bytes that follow the first byte of one key: the rest of an
// escape sequence (arrow and function keys) or of a UTF-8 character.
void drop_rest_of_key(int fd, unsigned char first) {
  constexpr int longest_sequence = 32;
  if (first == 0x1b) {
    int next = read_pending_byte(fd);
    if (next == '[') {
      // Control sequence: parameter bytes up to one final byte.
      for (int i = 0; i < longest_sequence; ++i) {
        int byte = read_pending_byte(fd);
        if (byte < 0 || (byte >= 0x40 && byte <= 0x7e)) break;
      }
    } else if (next == 'O') {
      read_pending_byte(fd);
    }
    return;
  }
  int continuation = first >= 0xf0 ? 3 : first >= 0xe0 ? 2 : first >= 0xc0 ? 1 : 0;
  for (int i = 0; i < continuation; ++i) {
    int byte = read_pending_byte(fd);
    if (byte < 0) break;
  }
}

// Waits for one key and reads it.  The handled signals are blocked here
// except inside pselect, so one that arrives before the wait begins ends
// or interrupts the wait at once instead of only being noted.
int wait_and_read_key(const sigset_t& open_mask) {
  for (;;) {
    // A read from the background would stop the program; so does the wait.
    if (!in_foreground() && handler_installed[SIGTTIN]) raise(SIGTTIN);
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(terminal_fd, &readable);
    int ready = pselect(terminal_fd + 1, &readable, nullptr, nullptr, nullptr, &open_mask);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return 0;
    unsigned char byte = 0;
    ssize_t got = read(terminal_fd, &byte, 1);
    if (got == 1) {
      drop_rest_of_key(terminal_fd, byte);
      return byte;
    }
    if (got == 0 || errno != EINTR) return 0;
  }
}

}  // namespace

bool terminal_begin(int fd) {
  if (isatty(fd) != 1) return false;
  sigemptyset(&handled_signals);
  for_each_handled_signal([](int signo, void (*)(int)) { sigaddset(&handled_signals, signo); });
  guarded([fd] {
    terminal_fd = fd;
    install_handlers();
    wanted_mode = kQuietMode;
    put_wanted_mode();
  });
  return true;
}

void terminal_end() {
  if (terminal_fd < 0) return;
  guarded([] {
    give_back_mode();
    wanted_mode = kUserMode;
    restore_handlers();
    terminal_fd = -1;
  });
}

int terminal_read_key() {
  if (terminal_fd < 0) return 0;
  sigset_t open_mask;
  pthread_sigmask(SIG_BLOCK, &handled_signals, &open_mask);
  wanted_mode = kKeyMode;
  put_wanted_mode();
  if (key_wait_hook != nullptr) key_wait_hook();
  int key = wait_and_read_key(open_mask);
  wanted_mode = kQuietMode;
  put_wanted_mode();
  pthread_sigmask(SIG_SETMASK, &open_mask, nullptr);
  return key;
}

void set_key_wait_hook(KeyWaitHook hook) { key_wait_hook = hook; }

}  // namespace console
