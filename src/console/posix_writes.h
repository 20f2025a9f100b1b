// Writing to a descriptor, shared by the POSIX platform's outputs and its
// replacing files.
#ifndef CULTURE_CONSOLE_POSIX_WRITES_H_
#define CULTURE_CONSOLE_POSIX_WRITES_H_

#include <cstddef>
#include <string>

#include "console/buffered_output.h"

namespace console {

// The system's words for the errno value error; empty for 0.
std::string errno_text(int error);

// Writes all of size bytes, retrying after signals; false, with errno set,
// on any error.
bool write_all_to(int fd, const char* data, std::size_t size);

// A descriptor written through the block buffer, which keeps the errno of
// the step that failed first.  It neither flushes nor closes at its end:
// whoever holds it decides what goes out, and when the descriptor closes.
class DescriptorSink : public BufferedOutput {
 public:
  // In whole blocks, as a descriptor may be a file.
  DescriptorSink(int fd, bool line_buffered) : BufferedOutput(line_buffered, true), fd_(fd) {}
  std::string failure_reason() const override;
  bool reader_gone() const override;
  // A later step failed: nothing more is written, and this is why.
  void fail_with(int error);
  // Closes the descriptor, if it is still open, keeping the first failure.
  // Nothing is written after.
  void close();
  // The descriptor, or -1 once it is closed.
  int descriptor() const { return fd_; }

 private:
  bool write_all(const char* data, std::size_t size) override;

  int fd_;
  int failure_ = 0;
};

}  // namespace console

#endif  // CULTURE_CONSOLE_POSIX_WRITES_H_
