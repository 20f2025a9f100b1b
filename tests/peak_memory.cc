// culture_peak_memory PROGRAM [ARG...]: runs the program as its own child
// and writes the most memory that child held, in kilobytes, to descriptor
// 3; then ends as the child ended.  The tests start it in place of the
// program they measure.
//
// A process's ru_maxrss also counts the image it replaced at exec: the
// kernel keeps the peak of the memory it had before, which for a child
// forked from the test process, or vforked as posix_spawn does, is at
// least the test process's own size.  This helper is small when it forks,
// so what its child reports is the program's own peak.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#if defined(__linux__)
#include <sys/prctl.h>
#endif

#include <cerrno>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 2) return 127;
  constexpr int report_fd = 3;
  const pid_t helper = getpid();
  pid_t child = fork();
  if (child < 0) return 127;
  if (child == 0) {
#if defined(__linux__)
    // A harness that kills this helper on a timeout kills the program too.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != helper) _exit(127);  // killed before the line above
#endif
    close(report_fd);
    execv(argv[1], argv + 1);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  pid_t waited;
  do {
    waited = wait4(child, &status, 0, &usage);
  } while (waited < 0 && errno == EINTR);
  if (waited != child) return 127;
#if defined(__APPLE__)
  long kilobytes = usage.ru_maxrss / 1024;  // bytes there
#else
  long kilobytes = usage.ru_maxrss;
#endif
  char text[32];
  int length = std::snprintf(text, sizeof text, "%ld\n", kilobytes);
  if (write(report_fd, text, static_cast<std::size_t>(length)) != length) return 127;
  if (WIFSIGNALED(status)) {
    signal(WTERMSIG(status), SIG_DFL);
    raise(WTERMSIG(status));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 127;
}
