// The children that the harnesses fork: tied to the test process, started
// with no descriptor but those handed to them, and killed and reaped when
// their test is done with them, passed or failed.
#ifndef CULTURE_TESTS_CHILD_PROCESS_H_
#define CULTURE_TESTS_CHILD_PROCESS_H_

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#if defined(__linux__)
#include <sys/prctl.h>
#endif

#include <algorithm>
#include <cerrno>
#include <initializer_list>
#include <utility>
#include <vector>

namespace test_support {

// In a child: killed when the parent, the test process or a harness of
// it, ends, however that ends (Linux; elsewhere the OwnChild below is all
// there is).  A change of user clears this, so it is made again after one.
inline void tie_to_parent([[maybe_unused]] pid_t parent) {
#if defined(__linux__)
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) _exit(127);  // the parent ended before the line above
#endif
}

// fork(), or the given stand-in for it, for a child tied to its parent.
inline pid_t fork_tied_child(pid_t (*fork_function)() = ::fork) {
  const pid_t parent = getpid();
  pid_t child = fork_function();
  if (child == 0) tie_to_parent(parent);
  return child;
}

namespace child_descriptors {

inline void close_range_of(int from, int to) {
  if (from > to) return;
#if defined(__linux__) && defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 34)
  if (close_range(static_cast<unsigned>(from), static_cast<unsigned>(to), 0) == 0) return;
#endif
  // Without close_range, up to the most a process may have open.
  long most = sysconf(_SC_OPEN_MAX);
  if (most < 0 || most > (1 << 16)) most = 1 << 16;
  for (int fd = from; fd <= to && fd < most; ++fd) close(fd);
}

}  // namespace child_descriptors

// In a child before exec: every descriptor from first on is closed but
// those kept, whatever the test process had open, close-on-exec or not.
inline void close_other_descriptors(int first, std::initializer_list<int> kept = {}) {
  std::vector<int> keep(kept);
  std::sort(keep.begin(), keep.end());
  int from = first;
  for (int fd : keep) {
    if (fd < from) continue;
    child_descriptors::close_range_of(from, fd - 1);
    from = fd + 1;
  }
  child_descriptors::close_range_of(from, 0x7fffffff);
}

// In a child before exec: fd as descriptor target, open across the exec
// even when fd is already target and close-on-exec.
inline bool hand_over(int fd, int target) {
  return fd == target ? fcntl(fd, F_SETFD, 0) == 0 : dup2(fd, target) == target;
}

// A child of the test, by its process id: killed and reaped when the
// object goes unless it was waited for, so that a test that stops early
// leaves no child behind.  Only this one process is ever signalled or
// waited for.
class OwnChild {
 public:
  OwnChild() = default;
  explicit OwnChild(pid_t pid) : pid_(pid > 0 ? pid : -1) {}
  ~OwnChild() { kill_and_wait(); }
  OwnChild(OwnChild&& other) noexcept : pid_(std::exchange(other.pid_, -1)) {}
  OwnChild& operator=(OwnChild&& other) noexcept {
    if (this != &other) {
      kill_and_wait();
      pid_ = std::exchange(other.pid_, -1);
    }
    return *this;
  }
  OwnChild(const OwnChild&) = delete;
  OwnChild& operator=(const OwnChild&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }

  // Waits until the child has ended: its status from waitpid, or -1 when
  // there is no child to wait for.
  int wait() {
    if (pid_ <= 0) return -1;
    int status = 0;
    pid_t waited;
    do {
      waited = waitpid(pid_, &status, 0);
    } while (waited < 0 && errno == EINTR);
    pid_ = -1;
    return waited > 0 ? status : -1;
  }
  int kill_and_wait() {
    if (pid_ > 0) kill(pid_, SIGKILL);
    return wait();
  }

 private:
  pid_t pid_ = -1;
};

}  // namespace test_support

#endif  // CULTURE_TESTS_CHILD_PROCESS_H_
