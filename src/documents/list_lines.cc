/*
 * Splits a list into lines over one buffer: next() hands out views into it, and fill() drops the
 * part already returned before it adds another block. That shift is why a returned line lasts only
 * until the following call.
 */
#include "documents/list_lines.h"

namespace documents {
namespace {

constexpr std::size_t block = std::size_t{64} * 1024;
constexpr std::string_view byte_order_mark = "\xef\xbb\xbf";

}  // namespace

// Appends one block, after moving what is left of the buffer to its front.
bool LineReader::fill() {
  buffer_.erase(0, start_);
  start_ = 0;
  std::size_t used = buffer_.size();
  buffer_.resize(used + block);
  std::int64_t got = file_.read(buffer_.data() + used, block);
  if (got < 0) {
    buffer_.resize(used);
    return false;
  }
  buffer_.resize(used + static_cast<std::size_t>(got));
  if (got == 0) at_end_ = true;
  if (!mark_checked_ && std::string_view(buffer_).starts_with(byte_order_mark))
    start_ = byte_order_mark.size();
  mark_checked_ = true;
  return true;
}

LineReader::Status LineReader::next(std::string_view& line) {
  std::size_t lf = buffer_.find('\n', start_);
  while (lf == std::string::npos && !at_end_) {
    // At most 65,536 bytes are pending before a fill, so the buffer stays within two blocks.
    if (buffer_.size() - start_ > longest_list_line) return Status::too_long;
    // Kept as a length from start_ because fill() moves the pending bytes; they hold no LF, so the
    // search resumes after them.
    std::size_t searched = buffer_.size() - start_;
    if (!fill()) return Status::read_error;
    lf = buffer_.find('\n', start_ + searched);
  }
  std::size_t end = lf == std::string::npos ? buffer_.size() : lf;
  if (lf == std::string::npos && end == start_) return Status::end;
  // Measured before a CR is dropped, so the CR counts toward the limit.
  if (end - start_ > longest_list_line) return Status::too_long;
  ++line_number_;
  line = std::string_view(buffer_).substr(start_, end - start_);
  if (line.ends_with('\r')) line.remove_suffix(1);
  start_ = lf == std::string::npos ? end : lf + 1;
  return Status::line;
}

}  // namespace documents
