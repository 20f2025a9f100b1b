#include "console/buffered_output.h"

#include <cstring>

namespace console {

void BufferedOutput::write(const char* data, std::size_t size) {
  if (size == 0) return;  // data may be null, which memcpy must not see
  if (size <= sizeof buffer_ - used_) {
    std::memcpy(buffer_ + used_, data, size);
    used_ += size;
  } else if (whole_blocks_) {
    fill_blocks(data, size);
  } else {
    flush();
    if (size > sizeof buffer_) return emit(data, size);
    std::memcpy(buffer_, data, size);
    used_ = size;
  }
  if (line_buffered_ && std::memchr(data, '\n', size) != nullptr) flush();
}

// The block is filled and written, then the whole blocks that follow go
// straight from data, and the rest is held.
void BufferedOutput::fill_blocks(const char* data, std::size_t size) {
  const std::size_t room = sizeof buffer_ - used_;
  std::memcpy(buffer_ + used_, data, room);
  used_ = sizeof buffer_;
  flush();
  const std::size_t rest = size - room;
  const std::size_t whole = rest - rest % sizeof buffer_;
  emit(data + room, whole);
  std::memcpy(buffer_, data + room + whole, rest - whole);
  used_ = rest - whole;
}

void BufferedOutput::flush() {
  emit(buffer_, used_);
  used_ = 0;
}

void BufferedOutput::emit(const char* data, std::size_t size) {
  if (!failed_ && size > 0) failed_ = !write_all(data, size);
}

}  // namespace console
