// The output path's fast path: every entry's line as the bytes that go out.
#ifndef CULTURE_STRINGS_PREPARED_LINES_H_
#define CULTURE_STRINGS_PREPARED_LINES_H_

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "strings/text_file.h"

namespace strings {

// Each text, once, as print_line writes it: every LF as CR LF and the line
// break after it.  Printing an entry is then one copy of ready bytes per
// channel instead of a search for line feeds in its text at every print.
// The lines lie end to end in one block, in the order they were added.
class PreparedLines {
 public:
  static constexpr std::string_view line_break = "\r\n";

  // The bytes that print_line writes for text.
  static std::size_t prepared_size(std::string_view text);
  static char* prepare(std::string_view text, char* out);

  // What the lines to be added take: bytes is the sum of their
  // prepared_size, so that the block is allocated once and holds nothing
  // spare.
  struct Room {
    std::size_t bytes;
    std::size_t lines;
  };
  void reserve(Room room);
  void clear();
  void add(std::string_view text);
  std::size_t size() const { return ends_.size(); }
  std::string_view line(std::size_t index) const;

 private:
  // An end offset per line keeps the table at a quarter of a pointer pair.
  // A prepared line is at most twice its text and a line break, so the
  // offsets of a file of the largest size the loader takes fit.
  using Offset = std::uint32_t;
  static_assert(line_break.size() == 2, "an LF goes out as two bytes");
  static_assert(static_cast<std::uint64_t>(max_text_file_bytes) * 3 <= UINT32_MAX,
                "the prepared lines of the largest string file fit the offsets");

  std::vector<char> bytes_;
  std::vector<Offset> ends_;
};

}  // namespace strings

#endif  // CULTURE_STRINGS_PREPARED_LINES_H_
