// File descriptors that close themselves, for the tests that start
// processes: every early return and every failed assertion leaves no
// descriptor open behind it.
#ifndef CULTURE_TESTS_UNIQUE_FD_H_
#define CULTURE_TESTS_UNIQUE_FD_H_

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

// A new pipe; false, with both ends closed, when the system gives none.
inline bool open_pipe(Pipe& pipe) {
  int ends[2];
  if (::pipe(ends) != 0) return false;
  pipe.read.reset(ends[0]);
  pipe.write.reset(ends[1]);
  return true;
}

}  // namespace test_support

#endif  // CULTURE_TESTS_UNIQUE_FD_H_
