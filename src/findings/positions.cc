/*
 * Turns byte offsets into lines and columns, from a table of line starts built once and a column
 * count that is resumed between calls.
 */
#include "findings/positions.h"

#include <algorithm>

#include "findings/characters.h"

namespace findings {

PositionMap::PositionMap(std::string_view bytes) : bytes_(bytes) {
  line_starts_.push_back(0);
  for (std::size_t at = bytes.find('\n'); at != std::string_view::npos;
       at = bytes.find('\n', at + 1))
    line_starts_.push_back(at + 1);
}

std::size_t PositionMap::line_of(std::size_t offset) const {
  // The number of starts at or before offset is the line: with starts 0, 4 and 10, offset 6 gives
  // 2.
  auto after = std::upper_bound(line_starts_.begin(), line_starts_.end(), offset);
  return static_cast<std::size_t>(after - line_starts_.begin());
}

Position PositionMap::at(std::size_t offset) {
  std::size_t line = line_of(offset);
  if (line != counted_line_ || offset < counted_to_) {
    counted_line_ = line;
    counted_to_ = line_starts_[line - 1];
    column_ = 1;
  }
  for (; counted_to_ < offset; ++column_) counted_to_ += character_length(bytes_, counted_to_);
  return {line, column_};
}

}  // namespace findings
