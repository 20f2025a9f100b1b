/*
 * Sorts single bytes into ASCII classes, measures UTF-8 sequences and recognises characters that
 * an author cannot see. The byte tests compare with fixed ranges, so the locale has no effect.
 * first_invalid_utf8 walks a text by the lengths that utf8_length returns, while invisible_at
 * compares bytes directly and so also works where the text is not valid UTF-8.
 */
#include "check/characters.h"

#include "check/report.h"

namespace check {

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
// Plain char may be signed; without the cast, bytes from 0x80 up would be negative and count as
// control bytes.
bool is_control(char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7f'; }
bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xc0) == 0x80; }

std::size_t utf8_length(std::string_view text, std::size_t at) {
  // A position past the end reads as 0, which is no continuation byte, so a sequence cut short
  // fails the range tests below without a length check of its own.
  auto byte = [&](std::size_t i) {
    return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0u;
  };
  unsigned lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  // Some leads narrow the range of the second byte: E0 and F0 raise low to shut out overlong
  // forms, ED lowers high to shut out surrogates, and F4 lowers it to stop at U+10FFFF. ED A0 80,
  // which would be U+D800, thus gives 0.
  unsigned low = 0x80;
  unsigned high = 0xbf;
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    if (lead == 0xe0) low = 0xa0;
    if (lead == 0xed) high = 0x9f;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    if (lead == 0xf0) low = 0x90;
    if (lead == 0xf4) high = 0x8f;
  } else {
    return 0;
  }
  if (byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (!is_continuation(static_cast<char>(byte(i)))) return 0;
  return length;
}

std::size_t first_invalid_utf8(std::string_view text) {
  // The loop has no step of its own: a zero length must return before the addition, or it would
  // never advance.
  for (std::size_t at = 0; at < text.size();) {
    std::size_t length = utf8_length(text, at);
    if (length == 0) return at;
    at += length;
  }
  return std::string_view::npos;
}

namespace {

struct Invisible {
  std::string_view bytes;
  const char* name;
};

// No sequence here begins another, so their order does not matter.
constexpr Invisible invisible_characters[] = {
    {"\xef\xbb\xbf", "a byte-order mark (U+FEFF)"},
    {"\xc2\xa0", "a no-break space (U+00A0)"},
    {"\xe2\x80\x8b", "a zero-width space (U+200B)"},
    {"\xe2\x80\xaf", "a narrow no-break space (U+202F)"},
    {"\xe2\x81\xa0", "a word joiner (U+2060)"},
    {"\xe3\x80\x80", "an ideographic space (U+3000)"},
};

}  // namespace

std::size_t invisible_at(std::string_view text, std::string& name) {
  if (text.empty()) return 0;
  char first = text[0];
  if (first == ' ') {
    name = "blank";
    return 1;
  }
  if (first == '\t') {
    name = "a tab";
    return 1;
  }
  // An LF has a finding of its own.
  if (is_control(first) && first != '\n') {
    name = "byte " + hex_byte(static_cast<unsigned char>(first));
    return 1;
  }
  for (const Invisible& c : invisible_characters)
    if (text.starts_with(c.bytes)) {
      name = c.name;
      return c.bytes.size();
    }
  // The spaces from U+2000 to U+200A, E2 80 80 to E2 80 8A.
  if (text.size() >= 3 && text.starts_with("\xe2\x80")) {
    auto last = static_cast<unsigned char>(text[2]);
    if (last >= 0x80 && last <= 0x8a) {
      // hex_byte puts "0x" before its two digits, and substr drops it: E2 80 89 gives 0x09, then
      // "09", and the name reads U+2009.
      name = "a space (U+20" + hex_byte(static_cast<unsigned char>(last - 0x80)).substr(2) + ")";
      return 3;
    }
  }
  return 0;
}

}  // namespace check
