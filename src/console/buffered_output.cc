/*
 * Gathers small writes in one block and hands them to write_all in order: held bytes go out before
 * any that do not fit, and a write larger than the whole block then bypasses it.
 */
#include "console/buffered_output.h"

#include <cstring>

namespace console {

void BufferedOutput::write(const char* data, std::size_t size) {
  if (size == 0) return;  // data may be null, which memcpy must not see
  if (size > sizeof buffer_ - used_) {
    flush();
    if (size > sizeof buffer_) {
      emit(data, size);
      return;
    }
  }
  std::memcpy(buffer_ + used_, data, size);
  used_ += size;
  if (line_buffered_ && std::memchr(data, '\n', size) != nullptr) flush();
}

void BufferedOutput::flush() {
  emit(buffer_, used_);
  used_ = 0;
}

void BufferedOutput::emit(const char* data, std::size_t size) {
  if (!failed_ && size > 0) failed_ = !write_all(data, size);
}

}  // namespace console
