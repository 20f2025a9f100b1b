/*
 * Judges whether a list is plain text with usable line ends, from bytes that arrive in blocks of
 * whatever size, and digests such blocks. take feeds each block through and gives false when there
 * is no use in going on; finish then names one problem, the most telling first, or none.
 */
#include "worlds/list_text.h"

#include <algorithm>

#include "worlds/list_lines.h"

namespace worlds {
namespace {

constexpr std::size_t head_size = 4;
constexpr std::size_t mark_size = 3;  // of UTF-8, which the lines drop

std::string with_mark(const char* form) { return std::string(form) + ", with a byte-order mark"; }

}  // namespace

std::string wide_encoding(std::string_view first_bytes) {
  std::string_view b = first_bytes;
  // The UTF-32 marks come first, since the little-endian one begins with the UTF-16 mark ff fe.
  // The length is given because the literal holds NUL bytes.
  if (b.starts_with(std::string_view("\xff\xfe\0\0", 4)))
    return "UTF-32 (" + with_mark("little-endian") + ")";
  if (b.starts_with(std::string_view("\0\0\xfe\xff", 4)))
    return "UTF-32 (" + with_mark("big-endian") + ")";
  if (b.starts_with("\xff\xfe")) return "UTF-16 (" + with_mark("little-endian") + ")";
  if (b.starts_with("\xfe\xff")) return "UTF-16 (" + with_mark("big-endian") + ")";
  auto zero = [&b](std::size_t i) { return b[i] == '\0'; };
  // Without a mark the zero bytes tell: a first letter A is 41 00 00 00 in little-endian UTF-32
  // and 41 00 in UTF-16.
  if (b.size() >= 4 && !zero(0) && zero(1) && zero(2) && zero(3)) return "UTF-32 (little-endian)";
  if (b.size() >= 4 && zero(0) && zero(1) && zero(2) && !zero(3)) return "UTF-32 (big-endian)";
  if (b.size() >= 2 && !zero(0) && zero(1)) return "UTF-16 (little-endian)";
  if (b.size() >= 2 && zero(0) && !zero(1)) return "UTF-16 (big-endian)";
  return {};
}

bool TextCheck::take(std::string_view bytes) {
  if (stopped()) return false;
  // The first bytes may be spread over several blocks; once head_ is full, wanted stays 0.
  std::size_t wanted = head_size - std::min(head_.size(), head_size);
  head_.append(bytes.substr(0, wanted));
  if (head_.size() == head_size && !wide_encoding(head_).empty()) return false;
  return std::all_of(bytes.begin(), bytes.end(), [this](char c) { return take_byte(c); });
}

bool TextCheck::take_byte(char c) {
  // A CR that ends the list does not count, as nothing follows it.
  if (after_cr_ && c != '\n') cr_inside_ = true;
  after_cr_ = c == '\r';
  if (c == '\n') {
    saw_lf_ = true;
    ++line_;
    line_bytes_ = 0;
    return true;
  }
  if (c == '\0') nul_line_ = line_;
  if (++line_bytes_ > longest_list_line + mark_size) long_line_ = line_;
  return !stopped();
}

ListProblem TextCheck::finish() const {
  // Looked at first, because wide text is full of zero bytes and would be called a NUL problem. A
  // list of two or three bytes has its encoding judged only here.
  std::string encoding = wide_encoding(head_);
  if (!encoding.empty())
    return {0, "the list is " + encoding + " text; save it as UTF-8 (or ASCII) text"};
  if (nul_line_ != 0) return {nul_line_, "the line holds a NUL byte: this is no text list"};
  // Comes before the length check, as a list with CR only is one long line.
  if (!saw_lf_ && cr_inside_)
    return {0,
            "the line ends are CR only (as old Mac OS wrote them); save the list with LF or "
            "CR LF line ends"};
  if (long_line_ != 0)
    return {long_line_, "the line is longer than " + std::to_string(longest_list_line) + " bytes"};
  return {0, {}};
}

// Passing the result for one block into the next call gives the same digest as all the bytes at
// once.
std::uint64_t digest_of(std::string_view bytes, std::uint64_t digest) {
  for (char c : bytes) {
    digest ^= static_cast<unsigned char>(c);
    digest *= 0x100000001b3u;
  }
  return digest;
}

}  // namespace worlds
