/*
 * Turns byte offsets into line and column numbers, both counted from 1, using line starts
 * collected once by the constructor.
 */
#include "check/positions.h"

#include <algorithm>

#include "check/characters.h"

namespace check {

PositionMap::PositionMap(std::string_view bytes) : bytes_(bytes) {
  line_starts_.push_back(0);
  for (std::size_t at = bytes.find('\n'); at != std::string_view::npos;
       at = bytes.find('\n', at + 1))
    line_starts_.push_back(at + 1);
}

Position PositionMap::at(std::size_t offset) const {
  auto after = std::upper_bound(line_starts_.begin(), line_starts_.end(), offset);
  auto line = static_cast<std::size_t>(after - line_starts_.begin());
  std::size_t start = line_starts_[line - 1];
  return {line, 1 + character_count(bytes_.substr(start, offset - start))};
}

}  // namespace check
