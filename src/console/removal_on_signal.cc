#include "console/removal_on_signal.h"

#include <signal.h>  // NOLINT(modernize-deprecated-headers): sigaction is POSIX, not C++
#include <unistd.h>

#include <cerrno>

namespace console {
namespace {

constexpr int removal_signals[] = {SIGHUP, SIGINT, SIGTERM, SIGPIPE};
constexpr int removal_signal_count = sizeof removal_signals / sizeof removal_signals[0];

// Read by the handler; written only while the signals are held.
std::string doomed_storage;
const char* volatile doomed = nullptr;
bool installed[removal_signal_count];
struct sigaction previous[removal_signal_count];

sigset_t removal_set() {
  sigset_t set;
  sigemptyset(&set);
  for (int signo : removal_signals) sigaddset(&set, signo);
  return set;
}

// Only async-signal-safe calls: unlink, sigaction, raise.
extern "C" void remove_and_end(int signo) {
  int saved_errno = errno;
  if (doomed != nullptr) unlink(doomed);
  doomed = nullptr;
  for (int i = 0; i < removal_signal_count; ++i) {
    if (removal_signals[i] != signo || !installed[i]) continue;
    // Raised again under the action found before, it takes effect as
    // soon as this handler returns and unblocks it.
    sigaction(signo, &previous[i], nullptr);
    installed[i] = false;
  }
  raise(signo);
  errno = saved_errno;
}

}  // namespace

RemovalSignalsHeld::RemovalSignalsHeld() {
  sigset_t set = removal_set();
  pthread_sigmask(SIG_BLOCK, &set, &open_mask_);
}

RemovalSignalsHeld::~RemovalSignalsHeld() { pthread_sigmask(SIG_SETMASK, &open_mask_, nullptr); }

void remove_on_signal(const std::string& path) {
  forget_removal();
  doomed_storage = path;
  doomed = doomed_storage.c_str();
  for (int i = 0; i < removal_signal_count; ++i) {
    struct sigaction current {};
    if (sigaction(removal_signals[i], nullptr, &current) != 0) continue;
    if (current.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = remove_and_end;
    action.sa_mask = removal_set();
    action.sa_flags = SA_RESTART;
    previous[i] = current;
    installed[i] = sigaction(removal_signals[i], &action, nullptr) == 0;
  }
}

void forget_removal() {
  doomed = nullptr;
  for (int i = 0; i < removal_signal_count; ++i) {
    if (installed[i]) sigaction(removal_signals[i], &previous[i], nullptr);
    installed[i] = false;
  }
}

}  // namespace console
