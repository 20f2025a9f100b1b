/*
 * Measures, checks, decodes and writes UTF-8, and sorts characters into a few classes by number.
 * utf8_sequence_length is the gate: is_utf8 advances by its answers, and utf8_character checks
 * nothing itself, so it must be given exactly one sequence that passed. append_utf8 is the inverse
 * of utf8_character.
 */
#include "engine/utf8.h"

#include <cstdint>

namespace engine {

std::size_t utf8_sequence_length(std::string_view text, std::size_t at) {
  // Bytes past the end read as zero, which no continuation range admits, so a sequence cut short
  // fails the checks below. The place itself must lie inside the text, since a lead read as zero
  // would count as a character of length 1.
  auto byte = [&](std::size_t i) {
    return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0u;
  };
  unsigned lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  // The range of the second byte narrows for the leads where the widest
  // range would allow overlong forms, surrogates or values past U+10FFFF.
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
  // The surrogate ed a0 80 stops here: a0 is above the 9f that ed allows.
  if (byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (byte(i) < 0x80 || byte(i) > 0xbf) return 0;
  return length;
}

bool is_utf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    if (static_cast<unsigned char>(text[at]) < 0x80) {
      ++at;
      continue;
    }
    std::size_t length = utf8_sequence_length(text, at);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

char32_t utf8_character(std::string_view sequence) {
  auto byte = [&](std::size_t i) {
    return static_cast<char32_t>(static_cast<unsigned char>(sequence[i]));
  };
  const std::size_t length = sequence.size();
  // The mask below would leave a single byte only six bits and turn 0x41 into 0x01.
  if (length == 1) return byte(0);
  // The lead keeps 5 bits for two bytes, 4 for three, 3 for four.
  char32_t character = byte(0) & (0x7fu >> length);
  // For e2 82 ac the value grows from 0x2 to 0x82 to 0x20ac.
  for (std::size_t i = 1; i < length; ++i) character = (character << 6) | (byte(i) & 0x3fu);
  return character;
}

void append_utf8(std::string& out, char32_t character) {
  const auto code = static_cast<std::uint32_t>(character);
  auto byte = [&out](std::uint32_t value) { out += static_cast<char>(value); };
  if (code < 0x80) {
    byte(code);
  } else if (code < 0x800) {
    byte(0xc0 | (code >> 6));
    byte(0x80 | (code & 0x3f));
  } else if (code < 0x10000) {
    byte(0xe0 | (code >> 12));
    byte(0x80 | ((code >> 6) & 0x3f));
    byte(0x80 | (code & 0x3f));
  } else {
    byte(0xf0 | (code >> 18));
    byte(0x80 | ((code >> 12) & 0x3f));
    byte(0x80 | ((code >> 6) & 0x3f));
    byte(0x80 | (code & 0x3f));
  }
}

std::string code_point_name(char32_t character) {
  constexpr char hex[] = "0123456789ABCDEF";
  std::string digits;
  // Digits come out lowest first, hence the insertion at the front; 0x1f yields F, 1 and two
  // padding zeros.
  for (; character > 0 || digits.size() < 4; character >>= 4)
    digits.insert(digits.begin(), hex[character & 15]);
  return "U+" + digits;
}

bool is_c1_control(char32_t character) { return character >= 0x80 && character <= 0x9f; }

bool is_noncharacter(char32_t character) {
  // The mask drops the plane and the lowest bit, so 0x1fffe and 0x1ffff both match.
  return (character >= 0xfdd0 && character <= 0xfdef) || (character & 0xfffe) == 0xfffe;
}

bool is_bidi_control(char32_t character) {
  return (character >= 0x202a && character <= 0x202e) ||
         (character >= 0x2066 && character <= 0x2069);
}

}  // namespace engine
