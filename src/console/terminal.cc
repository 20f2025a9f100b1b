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

// Signals that would end or stop the program while the terminal is raw.
// Their handlers only note the signal; it is sent again once the terminal
// is restored.
constexpr int watched_signals[] = {SIGALRM, SIGHUP,  SIGINT,  SIGQUIT,
                                   SIGTERM, SIGTSTP, SIGTTIN, SIGTTOU};
constexpr int watched_count = sizeof watched_signals / sizeof watched_signals[0];

volatile std::sig_atomic_t caught_signal = 0;
KeyWaitHook key_wait_hook = nullptr;

extern "C" void note_signal(int signo) { caught_signal = signo; }

struct SavedHandlers {
  struct sigaction old[watched_count];
  bool installed[watched_count];
};

void install_handlers(SavedHandlers& saved) {
  struct sigaction action {};
  action.sa_handler = note_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: the read must return on a signal
  for (int i = 0; i < watched_count; ++i) {
    saved.installed[i] = false;
    struct sigaction current {};
    if (sigaction(watched_signals[i], nullptr, &current) != 0) continue;
    // A signal the user chose to ignore (nohup, for one) stays ignored.
    if (current.sa_handler == SIG_IGN) continue;
    if (sigaction(watched_signals[i], &action, &saved.old[i]) == 0) saved.installed[i] = true;
  }
}

void restore_handlers(const SavedHandlers& saved) {
  for (int i = 0; i < watched_count; ++i)
    if (saved.installed[i]) sigaction(watched_signals[i], &saved.old[i], nullptr);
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

// Reads one key in raw mode; returns -1 when a watched signal interrupted.
// The watched signals are blocked here except inside pselect, so one that
// arrives before the wait begins ends the wait at once instead of only
// being noted while the wait goes on.
int read_key_raw(int fd, const sigset_t& open_mask) {
  for (;;) {
    if (caught_signal != 0) return -1;
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(fd, &readable);
    int ready = pselect(fd + 1, &readable, nullptr, nullptr, nullptr, &open_mask);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return 0;
    unsigned char byte = 0;
    ssize_t got = read(fd, &byte, 1);
    if (got == 1) {
      drop_rest_of_key(fd, byte);
      return byte;
    }
    if (got == 0 || errno != EINTR) return 0;
  }
}

}  // namespace

int terminal_read_key(int fd) {
  for (;;) {
    struct termios saved {};
    if (tcgetattr(fd, &saved) != 0) return 0;
    struct termios raw = saved;
    // Without ISIG, Ctrl-C and Ctrl-Z are keys like any other; without IXON
    // so are Ctrl-S and Ctrl-Q.
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ISIG | IEXTEN));
    raw.c_iflag &= static_cast<tcflag_t>(~IXON);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;

    sigset_t watched;
    sigemptyset(&watched);
    for (int signo : watched_signals) sigaddset(&watched, signo);
    sigset_t open_mask;
    sigset_t closed_mask;
    pthread_sigmask(SIG_BLOCK, &watched, &open_mask);
    pthread_sigmask(SIG_BLOCK, nullptr, &closed_mask);
    SavedHandlers handlers{};
    caught_signal = 0;
    install_handlers(handlers);
    int key = 0;
    // Changing the mode from the background raises SIGTTOU, which is
    // blocked now; it is let through for the change alone.
    sigset_t ttou_open = closed_mask;
    if (sigismember(&open_mask, SIGTTOU) == 0) sigdelset(&ttou_open, SIGTTOU);
    pthread_sigmask(SIG_SETMASK, &ttou_open, nullptr);
    int made_raw = tcsetattr(fd, TCSANOW, &raw);
    pthread_sigmask(SIG_SETMASK, &closed_mask, nullptr);
    if (made_raw == 0) {
      if (key_wait_hook != nullptr) key_wait_hook();
      key = read_key_raw(fd, open_mask);
    } else if (caught_signal != 0) {
      key = -1;
    }
    // In the background every change of mode raises SIGTTOU; once that has
    // been noted, retrying would only raise it again.
    while (tcsetattr(fd, TCSANOW, &saved) != 0 && errno == EINTR && caught_signal != SIGTTOU) {
    }
    restore_handlers(handlers);

    int signo = caught_signal;
    caught_signal = 0;
    // The terminal is sane again: let the signal do what it would have done
    // once the mask is lifted.
    if (signo != 0) raise(signo);
    pthread_sigmask(SIG_SETMASK, &open_mask, nullptr);
    if (signo == 0) return key;
    // After a stop and continue, or a signal that did not end the program,
    // a wait that got no key begins anew.
    if (key >= 0) return key;
  }
}

void set_key_wait_hook(KeyWaitHook hook) { key_wait_hook = hook; }

}  // namespace console
