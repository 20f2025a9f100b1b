#include "strings/prepared_lines.h"

#include <algorithm>
#include <cstring>

namespace strings {

std::size_t PreparedLines::prepared_size(std::string_view text) {
  auto line_feeds = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
  return text.size() + line_feeds + line_break.size();
}

char* PreparedLines::prepare(std::string_view text, char* out) {
  for (char c : text) {
    if (c == '\n') *out++ = '\r';
    *out++ = c;
  }
  std::memcpy(out, line_break.data(), line_break.size());
  return out + line_break.size();
}

void PreparedLines::reserve(Room room) {
  bytes_.reserve(room.bytes);
  ends_.reserve(room.lines);
}

void PreparedLines::clear() {
  bytes_.clear();
  ends_.clear();
}

void PreparedLines::add(std::string_view text) {
  const std::size_t start = bytes_.size();
  bytes_.resize(start + prepared_size(text));
  prepare(text, bytes_.data() + start);
  ends_.push_back(static_cast<Offset>(bytes_.size()));
}

std::string_view PreparedLines::line(std::size_t index) const {
  const std::size_t start = index == 0 ? 0 : ends_[index - 1];
  return {bytes_.data() + start, ends_[index] - start};
}

}  // namespace strings
