/*
 * Carries each block through to its last byte and keeps the errno that explains a failure. A
 * failure_ of 0 means none is recorded, and failure_reason then gives an empty text.
 */
#include "console/posix_writes.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace console {

bool write_all_to(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t done = ::write(fd, data, size);
    if (done < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A write may take only part: if 4 of 10 bytes go out, the next pass offers the remaining 6.
    data += done;
    size -= static_cast<std::size_t>(done);
  }
  return true;
}

std::string errno_text(int error) { return error == 0 ? std::string() : std::strerror(error); }

std::string DescriptorSink::failure_reason() const { return errno_text(failure_); }

bool DescriptorSink::reader_gone() const { return failure_ == EPIPE; }

void DescriptorSink::fail_with(int error) {
  // A later error must not replace the first one.
  if (failed()) return;
  failure_ = error;
  give_up();
}

// The descriptor is gone after close whatever it returns, so an
// interrupted close is not tried again.
void DescriptorSink::close() {
  if (fd_ < 0) return;
  if (::close(fd_) != 0) fail_with(errno);
  fd_ = -1;
}

bool DescriptorSink::write_all(const char* data, std::size_t size) {
  if (write_all_to(fd_, data, size)) return true;
  failure_ = errno;
  return false;
}

}  // namespace console
