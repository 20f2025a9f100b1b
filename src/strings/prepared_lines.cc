#include "strings/prepared_lines.h"

#include <algorithm>
#include <cstring>

namespace strings {

// Both walk the text from one LF to the next with memchr, which looks at
// many bytes per step; most texts hold none.
std::size_t PreparedLines::prepared_size(std::string_view text) {
  std::size_t size = text.size() + line_break.size();
  const char* end = text.data() + text.size();
  for (const char* p = text.data(); p != end; ++p) {
    p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
    if (p == nullptr) break;
    ++size;
  }
  return size;
}

char* PreparedLines::prepare(std::string_view text, char* out) {
  const char* end = text.data() + text.size();
  for (const char* p = text.data(); p != end;) {
    const void* found = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
    const char* piece_end = found != nullptr ? static_cast<const char*>(found) : end;
    const auto piece = static_cast<std::size_t>(piece_end - p);
    std::memcpy(out, p, piece);
    out += piece;
    p = piece_end;
    if (p == end) break;
    std::memcpy(out, line_break.data(), line_break.size());
    out += line_break.size();
    ++p;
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
