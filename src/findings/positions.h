// Places in a string file as an editor shows them, for the report: lines
// counted by their LF, as editors, grep -n and compilers count them, and
// columns in characters.  The program counts lines by their CR instead;
// the two agree while every line ends in CR LF.
#ifndef CULTURE_FINDINGS_POSITIONS_H_
#define CULTURE_FINDINGS_POSITIONS_H_

#include <cstddef>
#include <string_view>
#include <vector>

namespace findings {

struct Position {
  std::size_t line;    // from 1
  std::size_t column;  // from 1, in characters
};

class PositionMap {
 public:
  // The bytes must outlive the map.
  explicit PositionMap(std::string_view bytes);
  // The place of the byte at offset, which may be the end of the file.
  // Asked in file order, it counts each line's characters only once.
  Position at(std::size_t offset);
  // The line alone, which needs no counting.
  std::size_t line_of(std::size_t offset) const;

 private:
  std::string_view bytes_;
  std::vector<std::size_t> line_starts_;
  // How far the characters of one line are counted: a file whose lines end
  // in CR alone is one long line to an editor, with a finding at every CR.
  std::size_t counted_line_ = 0;
  std::size_t counted_to_ = 0;
  std::size_t column_ = 1;
};

}  // namespace findings

#endif  // CULTURE_FINDINGS_POSITIONS_H_
