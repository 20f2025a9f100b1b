/*
 * Hands out bytes from one block and calls read_some again only when used_ has caught up with
 * size_.
 */
#include "console/buffered_input.h"

namespace console {

int BufferedInput::next_byte() {
  if (used_ == size_) {
    if (ended_) return -1;
    size_ = read_some(buffer_, sizeof buffer_);
    used_ = 0;
    if (size_ == 0) {
      ended_ = true;
      return -1;
    }
  }
  return buffer_[used_++];
}

int BufferedInput::next_key() {
  int byte = next_byte();
  return byte < 0 ? 0 : byte;
}

}  // namespace console
