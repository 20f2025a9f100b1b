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
//
// With whole_blocks, bytes that would overflow the block fill it first, so
// that every write but the last is whole blocks at an offset of whole
// blocks: a file system takes such writes far faster than pages split
// between two writes (bench/README.md).  Without it, such bytes go after
// the block.
class BufferedOutput : public OutputFile {
 public:
  explicit BufferedOutput(bool line_buffered, bool whole_blocks = false)
      : line_buffered_(line_buffered), whole_blocks_(whole_blocks) {}

  void write(const char* data, std::size_t size) override;
  void flush() override;
  bool failed() const override { return failed_; }

 protected:
  // Writes all of size bytes; false on any error.
  virtual bool write_all(const char* data, std::size_t size) = 0;
  void give_up() { failed_ = true; }

 private:
  void emit(const char* data, std::size_t size);
  void fill_blocks(const char* data, std::size_t size);

  bool line_buffered_;
  bool whole_blocks_;
  bool failed_ = false;
  std::size_t used_ = 0;
  char buffer_[64 * 1024];
};

}  // namespace console

#endif  // CULTURE_CONSOLE_BUFFERED_OUTPUT_H_
