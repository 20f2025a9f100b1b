// The lines of a world list, read from a file a block at a time so that a
// list of any length takes the same memory.
#ifndef CULTURE_DOCUMENTS_LIST_LINES_H_
#define CULTURE_DOCUMENTS_LIST_LINES_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "console/seams.h"

namespace documents {

// No list line is longer than this: a longer one is no world but a file
// that is not a list, and refusing it keeps the memory bounded.
inline constexpr std::size_t longest_list_line = std::size_t{64} * 1024;

// Reads lines ended by LF or CR LF; the last line may lack its line end.
// A UTF-8 byte-order mark at the start of the file is dropped.
class LineReader {
 public:
  enum class Status { line, end, read_error, too_long };

  explicit LineReader(console::InputFile& file) : file_(file) {}

  // The next line, without its line end, valid until the next call.
  Status next(std::string_view& line);
  // The number of the line last returned, counted from 1.
  std::size_t line_number() const { return line_number_; }

 private:
  bool fill();

  console::InputFile& file_;
  std::string buffer_;
  std::size_t start_ = 0;
  std::size_t line_number_ = 0;
  bool at_end_ = false;
  bool mark_checked_ = false;
};

}  // namespace documents

#endif  // CULTURE_DOCUMENTS_LIST_LINES_H_
