/*
 * Splits the bytes of a text into characters, measures and counts them, and names or escapes those
 * a reader would not see. The UTF-8 rules come from the engine; counting and quoting add that a
 * byte outside any valid sequence has length 1, so they keep moving forward on bad input.
 * invisible_at and in_quotes look characters up in one table of ranges, so a new entry there
 * changes both what is reported and what is escaped.
 */
#include "findings/characters.h"

#include "engine/utf8.h"
#include "engine/wide_encoding.h"
#include "findings/report.h"

namespace findings {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// Without the cast, bytes from 0x80 up would be negative where char is signed and pass as
// controls.
bool is_control(char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7f'; }
bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xc0) == 0x80; }

std::size_t utf8_length(std::string_view text, std::size_t at) {
  return engine::utf8_sequence_length(text, at);
}

std::size_t first_invalid_utf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    std::size_t length = utf8_length(text, at);
    if (length == 0) return at;
    at += length;
  }
  return std::string_view::npos;
}

std::size_t character_length(std::string_view text, std::size_t at) {
  std::size_t length = utf8_length(text, at);
  // Never 0, or the loops that advance by it would not end.
  return length == 0 ? 1 : length;
}

std::size_t character_count(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size(); at += character_length(text, at)) ++count;
  return count;
}

std::size_t character_offset(std::string_view text, std::size_t count) {
  std::size_t at = 0;
  // Stops at the end of the text, so a count that is too large gives text.size().
  for (; count > 0 && at < text.size(); --count) at += character_length(text, at);
  return at;
}

namespace {

struct Invisible {
  char32_t first;
  char32_t last;
  const char* name;
};

// Characters that show as nothing or as a blank, which an editor may put
// into a line unseen.
constexpr Invisible invisible_characters[] = {
    {0x0080, 0x009f, "a control character"},
    {0x00a0, 0x00a0, "a no-break space"},
    {0x00ad, 0x00ad, "a soft hyphen"},
    {0x2000, 0x200a, "a space"},
    {0x200b, 0x200b, "a zero-width space"},
    {0x200c, 0x200f, "a zero-width character"},
    {0x2028, 0x202e, "an invisible character"},
    {0x202f, 0x202f, "a narrow no-break space"},
    {0x205f, 0x205f, "a space"},
    {0x2060, 0x2060, "a word joiner"},
    {0x2061, 0x2064, "an invisible character"},
    {0x3000, 0x3000, "an ideographic space"},
    {0xfeff, 0xfeff, "a byte-order mark"},
};

const char* invisible_name(char32_t c) {
  for (const Invisible& range : invisible_characters)
    if (c >= range.first && c <= range.last) return range.name;
  return nullptr;
}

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
  std::size_t length = utf8_length(text, 0);
  // 0 is an invalid byte and 1 is plain ASCII, LF included; neither is invisible here, and name
  // stays untouched whenever 0 is returned.
  if (length < 2) return 0;
  char32_t c = engine::utf8_character(text.substr(0, length));
  const char* what = invisible_name(c);
  if (what == nullptr) return 0;
  // The bytes c2 a0 give "a no-break space (U+00A0)" and length 2.
  name = std::string(what) + " (" + engine::code_point_name(c) + ")";
  return length;
}

std::string in_quotes(std::string_view text) {
  std::string out = "\"";
  auto bracketed = [&](const std::string& name) {
    out += '<';
    out += name;
    out += '>';
  };
  for (std::size_t at = 0; at < text.size();) {
    char c = text[at];
    std::size_t length = utf8_length(text, at);
    // Tested before is_control, which would also take the tab and LF and bracket them.
    if (c == '\t' || c == '\n' || c == '"' || c == '\\') {
      out += '\\';
      out += c == '\t' ? 't' : c == '\n' ? 'n' : c;
    } else if (is_control(c)) {
      bracketed(engine::code_point_name(static_cast<unsigned char>(c)));
    } else if (length == 0) {
      bracketed(hex_byte(static_cast<unsigned char>(c)));
      // The lookup gave 0; without this the loop would stay on the same byte for good.
      length = 1;
    } else if (char32_t point = engine::utf8_character(text.substr(at, length));
               invisible_name(point) != nullptr) {
      bracketed(engine::code_point_name(point));
    } else {
      out += text.substr(at, length);
    }
    at += length;
  }
  return out + "\"";
}

std::string windows_1252_character(unsigned char byte) {
  // 0x80 to 0x9F; the rest of the upper half is Latin-1.  Zero where the
  // code page defines nothing.
  constexpr char16_t upper_controls[32] = {
      0x20ac, 0,      0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021, 0x02c6, 0x2030, 0x0160,
      0x2039, 0x0152, 0,      0x017d, 0,      0,      0x2018, 0x2019, 0x201c, 0x201d, 0x2022,
      0x2013, 0x2014, 0x02dc, 0x2122, 0x0161, 0x203a, 0x0153, 0,      0x017e, 0x0178};
  if (byte < 0x80) return {};
  // Only 0x80 to 0x9f needs the table; 0xe9 keeps its number and becomes c3 a9.
  char32_t c = byte < 0xa0 ? upper_controls[byte - 0x80] : byte;
  std::string character;
  // A zero must not reach append_utf8, which would write a null byte where the result has to be
  // empty.
  if (c != 0) engine::append_utf8(character, c);
  return character;
}

// The whole of a string file's first 512 bytes, at least two units.
std::string wide_form(std::string_view bytes) {
  // A byte-order mark is accepted at any length; the two-unit minimum holds only for unmarked
  // text.
  constexpr engine::WideSample string_file_start{
      .utf32_units = 512 / 4, .utf16_units = 512 / 2, .fewest_units = 2};
  return engine::wide_encoding(bytes, string_file_start);
}

}  // namespace findings
