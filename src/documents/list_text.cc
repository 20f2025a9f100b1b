#include "documents/list_text.h"

#include <algorithm>
#include <bit>
#include <cstddef>

#include "documents/list_lines.h"
#include "engine/fnv1a.h"
#include "engine/wide_encoding.h"

namespace documents {
namespace {

constexpr std::size_t head_size = 4;
constexpr std::size_t mark_size = 3;  // of UTF-8, which the lines drop
constexpr std::size_t word_size = 8;

// Eight bytes as one word, the same on every processor.
std::uint64_t little_endian_word(const char* bytes) {
  std::uint64_t word = 0;
  for (std::size_t i = word_size; i-- > 0;)
    word = (word << 8) | static_cast<unsigned char>(bytes[i]);
  return word;
}

// The rotation brings the product's high bits, which depend on all of
// the word, down to where the next multiplication spreads them again.
std::uint64_t mixed(std::uint64_t state, std::uint64_t word) {
  return std::rotl((state ^ word) * 0x9fb21c651e98df25u, 29);
}

}  // namespace

// The list is read a block at a time, so only its first unit of each width
// is judged.
std::string wide_encoding(std::string_view first_bytes) {
  constexpr engine::WideSample first_unit{.utf32_units = 1, .utf16_units = 1, .fewest_units = 1};
  return engine::wide_encoding(first_bytes, first_unit);
}

bool TextCheck::take(std::string_view bytes) {
  if (stopped()) return false;
  std::size_t wanted = head_size - std::min(head_.size(), head_size);
  head_.append(bytes.substr(0, wanted));
  if (head_.size() == head_size && !wide_encoding(head_).empty()) return false;
  for (std::size_t at = 0; at < bytes.size();) {
    // A run of bytes that are no line end and no NUL, as long as the line
    // may still grow, changes nothing but the line's length.
    std::size_t end = std::min(bytes.size(), at + (longest_list_line + mark_size - line_bytes_));
    std::size_t run = at;
    while (run < end && bytes[run] != '\n' && bytes[run] != '\r' && bytes[run] != '\0') ++run;
    if (run == at) {
      if (!take_byte(bytes[at++])) return false;
      continue;
    }
    if (after_cr_) cr_inside_ = true;
    after_cr_ = false;
    line_bytes_ += run - at;
    at = run;
  }
  return true;
}

bool TextCheck::take_byte(char c) {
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
  std::string encoding = wide_encoding(head_);
  if (!encoding.empty())
    return {0, "the list is " + encoding + " text; save it as UTF-8 (or ASCII) text"};
  if (nul_line_ != 0) return {nul_line_, "the line holds a NUL byte: this is no text list"};
  if (!saw_lf_ && cr_inside_)
    return {0,
            "the line ends are CR only (as old Mac OS wrote them); save the list with LF or "
            "CR LF line ends"};
  if (long_line_ != 0)
    return {long_line_, "the line is longer than " + std::to_string(longest_list_line) + " bytes"};
  return {0, {}};
}

void Digest::add(std::string_view bytes) {
  const char* at = bytes.data();
  const char* end = at + bytes.size();
  while (at != end && count_ % word_size != 0) take_byte(*at++);
  for (; end - at >= static_cast<std::ptrdiff_t>(word_size); at += word_size) {
    state_ = mixed(state_, little_endian_word(at));
    count_ += word_size;
  }
  while (at != end) take_byte(*at++);
}

void Digest::take_byte(char c) {
  word_ |= std::uint64_t{static_cast<unsigned char>(c)} << (8 * (count_ % word_size));
  if (++count_ % word_size != 0) return;
  state_ = mixed(state_, word_);
  word_ = 0;
}

// The bytes of an unfinished word and the count, so that "" and "\0"
// differ, then a finalizer (MurmurHash3's), so that every bit of the
// digest depends on every byte.
std::uint64_t Digest::value() const {
  std::uint64_t digest = mixed(mixed(state_, word_), count_);
  digest = (digest ^ (digest >> 33)) * 0xff51afd7ed558ccdu;
  digest = (digest ^ (digest >> 33)) * 0xc4ceb9fe1a85ec53u;
  return digest ^ (digest >> 33);
}

std::uint64_t digest_of(std::string_view bytes) { return engine::fnv1a64(bytes); }

}  // namespace documents
