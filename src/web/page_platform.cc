/*
 * Reads copy from the held bytes and move position_ on; at the end a read gives 0.
 */
#include "web/page_platform.h"

#include <algorithm>
#include <cstring>

namespace web {

std::int64_t BytesFile::read(char* buffer, std::size_t size) {
  std::size_t count = std::min(size, bytes_.size() - position_);
  std::memcpy(buffer, bytes_.data() + position_, count);
  position_ += count;
  return static_cast<std::int64_t>(count);
}

}  // namespace web
