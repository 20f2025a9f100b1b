/*
 * Turns raw text and numbers into strings fit for a diagnostic, each built from scratch with no
 * state kept between calls. Both quoted and escaped write a lone byte through the same hex helper,
 * but the first judges single bytes, while the second steps over whole UTF-8 sequences and asks
 * is_hidden_mover about those beyond ASCII.
 */
#include "engine/shown.h"

#include <cstdio>

#include "engine/utf8.h"

namespace engine {

namespace {

void append_byte_escape(std::string& shown, unsigned char byte) {
  // Four characters and the null: 0x1b becomes \x1b.
  char escape[5];
  std::snprintf(escape, sizeof escape, "\\x%02x", byte);
  shown += escape;
}

}  // namespace

bool is_hidden_mover(char32_t character) {
  return is_c1_control(character) || is_bidi_control(character) || character == 0x061c ||
         character == 0x200e || character == 0x200f || character == 0x2028 || character == 0x2029;
}

std::string quoted(std::string_view text, std::size_t at_most) {
  std::string shown = "\"";
  for (std::size_t i = 0; i < text.size() && i < at_most; ++i) {
    auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x20 && byte < 0x7f && byte != '"' && byte != '\\') {
      shown += static_cast<char>(byte);
    } else {
      append_byte_escape(shown, byte);
    }
  }
  // The limit counts bytes of text, not of output, and text of exactly at_most bytes gets no dots.
  if (text.size() > at_most) shown += "...";
  return shown + "\"";
}

std::string escaped(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x80) {
      if (byte < 0x20 || byte == 0x7f)
        append_byte_escape(shown, byte);
      else
        shown += static_cast<char>(byte);
      ++at;
      continue;
    }
    std::size_t length = utf8_sequence_length(text, at);
    // Only the bad byte is passed over, so a valid character right after it is still shown whole.
    if (length == 0) {
      append_byte_escape(shown, byte);
      ++at;
      continue;
    }
    char32_t character = utf8_character(text.substr(at, length));
    if (is_hidden_mover(character)) {
      char escape[12];
      std::snprintf(escape, sizeof escape, "\\u{%04X}", static_cast<unsigned>(character));
      shown += escape;
    } else {
      shown.append(text.substr(at, length));
    }
    at += length;
  }
  return shown;
}

std::string grouped(std::int64_t number) {
  // Unsigned, so that the most negative number has a magnitude too.
  auto magnitude = static_cast<std::uint64_t>(number);
  // Wraps modulo 2^64, which turns the converted -5 back into 5.
  if (number < 0) magnitude = 0 - magnitude;
  const std::string digits = std::to_string(magnitude);
  std::string shown = number < 0 ? "-" : "";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes where a multiple of three digits remains: 31072 gets one at i = 2, with three
    // left.
    if (i > 0 && (digits.size() - i) % 3 == 0) shown += ',';
    shown += digits[i];
  }
  return shown;
}

std::string with_reason(const char* what, const std::string& reason) {
  return reason.empty() ? what : what + (": " + reason);
}

}  // namespace engine
