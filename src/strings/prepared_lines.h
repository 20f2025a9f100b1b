// The output path's fast path: every entry's line as the bytes that go out.
#ifndef CULTURE_STRINGS_PREPARED_LINES_H_
#define CULTURE_STRINGS_PREPARED_LINES_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/line_breaks.h"
#include "strings/text_file.h"

namespace strings {

// Each text, once, as print_line writes it: every LF as CR LF and the line
// break after it.  Printing an entry is then one copy of ready bytes per
// channel instead of a search for line feeds in its text at every print.
// A line is prepared the first time it is asked for, so that a run touches
// only the memory of the lines it prints; the lines lie end to end in one
// block, in the order they were first asked for, and never move.
class PreparedLines {
 public:
  static constexpr std::string_view line_break = engine::line_break;

  // The bytes that print_line writes for text.
  static std::size_t prepared_size(std::string_view text);
  static char* prepare(std::string_view text, char* out);

  // Room for lines slots, none of them prepared yet, whose texts take
  // text_bytes in all.  The block is allocated at the first line asked
  // for, at once for the most they can take, every text of nothing but
  // LFs; the pages that no line reaches are never touched.
  void reset(std::size_t lines, std::size_t text_bytes);
  void clear() { reset(0, 0); }
  std::size_t size() const { return spans_.size(); }
  // Line index, whose zero-terminated text is text: prepared at the first
  // call, the same bytes at every call after it.  The text must be the
  // same at each.
  std::string_view line(std::size_t index, const char* text) {
    const Span span = spans_[index];
    if (span.size != 0) return {bytes_.get() + span.start, span.size};
    return first_line(index, text);
  }

 private:
  // An offset pair per line keeps the table at half a pointer pair.
  // A prepared line is at most twice its text and a line break, so the
  // offsets of a file of the largest size the loader takes fit.  A line
  // is never empty, so a size of zero marks one not prepared yet.
  using Offset = std::uint32_t;
  static_assert(line_break.size() == 2, "an LF goes out as two bytes");
  static_assert(static_cast<std::uint64_t>(max_text_file_bytes) * 3 <= UINT32_MAX,
                "the prepared lines of the largest string file fit the offsets");
  struct Span {
    Offset start;
    Offset size;
  };

  // Out of the way of the prints, which nearly always find the line made.
  [[gnu::cold]] std::string_view first_line(std::size_t index, const char* text);

  std::unique_ptr<char[]> bytes_;
  std::size_t most_bytes_ = 0;
  std::size_t used_ = 0;
  std::vector<Span> spans_;
};

}  // namespace strings

#endif  // CULTURE_STRINGS_PREPARED_LINES_H_
