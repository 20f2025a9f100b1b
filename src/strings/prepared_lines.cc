#include "strings/prepared_lines.h"

#include <cstring>

#include "engine/line_breaks.h"

namespace strings {

std::size_t PreparedLines::prepared_size(std::string_view text) {
  std::size_t size = 0;
  engine::put_line(text, [&size](const char*, std::size_t piece) { size += piece; });
  return size;
}

char* PreparedLines::prepare(std::string_view text, char* out) {
  engine::put_line(text, [&out](const char* bytes, std::size_t size) {
    std::memcpy(out, bytes, size);
    out += size;
  });
  return out;
}

void PreparedLines::reset(std::size_t lines, std::size_t text_bytes) {
  bytes_.reset();
  most_bytes_ = 2 * (text_bytes + lines);
  used_ = 0;
  spans_.assign(lines, Span{0, 0});
}

std::string_view PreparedLines::first_line(std::size_t index, const char* text) {
  // Made at the first line asked for, so that a run that prints none
  // allocates nothing; the bytes are left uninitialised, each line's
  // written as it is prepared.
  if (!bytes_) bytes_.reset(new char[most_bytes_]);
  char* start = bytes_.get() + used_;
  const auto length = static_cast<std::size_t>(prepare(text, start) - start);
  spans_[index] = {static_cast<Offset>(used_), static_cast<Offset>(length)};
  used_ += length;
  return {start, length};
}

}  // namespace strings
