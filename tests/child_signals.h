// What a child of the harnesses does before exec about signals.
#ifndef CULTURE_TESTS_CHILD_SIGNALS_H_
#define CULTURE_TESTS_CHILD_SIGNALS_H_

#include <signal.h>

namespace test_support {

// Every signal back to its default action and none blocked, as at an
// ordinary start: the test binary ignores SIGPIPE, and a test run started
// in the background of a script inherits SIGINT and SIGQUIT ignored, which
// the program's child would keep across exec.
inline void restore_default_signals() {
  for (int signo = 1; signo < NSIG; ++signo)
    if (signo != SIGKILL && signo != SIGSTOP) signal(signo, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
}

}  // namespace test_support

#endif  // CULTURE_TESTS_CHILD_SIGNALS_H_
