// Output through one block buffer, shared by the platforms' screens and
// report files.
#ifndef CULTURE_CONSOLE_BUFFERED_OUTPUT_H_
#define CULTURE_CONSOLE_BUFFERED_OUTPUT_H_

#include <cstddef>

#include "console/console.h"

namespace console {

// The buffer is written out when it fills and at flush, and with
// line_buffered (a terminal or console) also at every line break.  After
// the first failed write nothing more is tried, as output errors are never
// reported.  A derived class flushes in its own destructor, before it
// closes what it writes to.
class BufferedOutput : public OutputFile {
 public:
  explicit BufferedOutput(bool line_buffered) : line_buffered_(line_buffered) {}

  void write(const char* data, std::size_t size) override;
  void flush() override;
  bool failed() const override { return failed_; }

 protected:
  // Writes all of size bytes; false on any error.
  virtual bool write_all(const char* data, std::size_t size) = 0;
  void give_up() { failed_ = true; }

 private:
  void emit(const char* data, std::size_t size);

  bool line_buffered_;
  bool failed_ = false;
  std::size_t used_ = 0;
  char buffer_[64 * 1024];
};

}  // namespace console

#endif  // CULTURE_CONSOLE_BUFFERED_OUTPUT_H_
