// File descriptors that close themselves, for the tests that start
// processes: every early return and every failed assertion leaves no
// descriptor open behind it.
#ifndef CULTURE_TESTS_UNIQUE_FD_H_
#define CULTURE_TESTS_UNIQUE_FD_H_

#include <fcntl.h>
#include <unistd.h>

#include <utility>

namespace test_support {

class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  ~UniqueFd() { reset(); }
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    reset(other.release());
    return *this;
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;

  int get() const { return fd_; }
  bool is_open() const { return fd_ >= 0; }
  int release() { return std::exchange(fd_, -1); }
  void reset(int fd = -1) {
    if (fd_ >= 0) close(fd_);
    fd_ = fd;
  }

 private:
  int fd_ = -1;
};

struct Pipe {
  UniqueFd read;
  UniqueFd write;
};

// Marks a descriptor of the test process close-on-exec, so that no child
// gets it but by being handed it.
inline bool set_close_on_exec(int fd) {
  int flags = fcntl(fd, F_GETFD);
  return flags >= 0 && fcntl(fd, F_SETFD, flags | FD_CLOEXEC) == 0;
}

// A new pipe, both ends close-on-exec; false, with both ends closed, when
// the system gives none.
inline bool open_pipe(Pipe& pipe) {
  int ends[2];
#if defined(__linux__)
  if (::pipe2(ends, O_CLOEXEC) != 0) return false;
  pipe.read.reset(ends[0]);
  pipe.write.reset(ends[1]);
  return true;
#else
  if (::pipe(ends) != 0) return false;
  pipe.read.reset(ends[0]);
  pipe.write.reset(ends[1]);
  return set_close_on_exec(ends[0]) && set_close_on_exec(ends[1]);
#endif
}

}  // namespace test_support

#endif  // CULTURE_TESTS_UNIQUE_FD_H_
