/*
 * Writes a text as a quoted JSON string without building a copy: bytes that need no change gather
 * in a run, which is written in one piece when an escape, a malformed byte or the end of the text
 * interrupts it.
 */
#include "worlds/json_text.h"

#include "engine/utf8.h"

namespace worlds {
namespace {

// The escape that a byte needs inside a JSON string; empty when it goes
// out as it is.
std::string_view escape_of(unsigned char byte, char (&spare)[7]) {
  switch (byte) {
    case '"':
      return "\\\"";
    case '\\':
      return "\\\\";
    case '\n':
      return "\\n";
    case '\t':
      return "\\t";
    default:
      break;
  }
  if (byte >= 0x20) return {};
  constexpr char hex[] = "0123456789abcdef";
  spare[0] = '\\';
  spare[1] = 'u';
  spare[2] = '0';
  spare[3] = '0';
  // The byte's two hex digits: 0x1b gives 1 and b.
  spare[4] = hex[byte >> 4];
  spare[5] = hex[byte & 15];
  // Points into the caller's spare, so it is good only as long as that array.
  return {spare, 6};
}

}  // namespace

void put_json_string(console::OutputFile& out, std::string_view text, bool known_utf8) {
  out.write("\"", 1);
  std::size_t run = 0;  // start of the bytes not yet written
  for (std::size_t at = 0; at < text.size();) {
    auto byte = static_cast<unsigned char>(text[at]);
    if (byte >= 0x80) {
      // Known UTF-8 is stepped over byte by byte: each byte of a longer character is 0x80 or more
      // and lands here again.
      std::size_t length = known_utf8 ? 1 : engine::utf8_sequence_length(text, at);
      if (length > 0) {
        at += length;
        continue;
      }
      out.write(text.data() + run, at - run);
      out.write(engine::replacement_character.data(), engine::replacement_character.size());
      run = ++at;
      continue;
    }
    char spare[7];
    std::string_view escape = escape_of(byte, spare);
    if (escape.empty()) {
      ++at;
      continue;
    }
    out.write(text.data() + run, at - run);
    out.write(escape.data(), escape.size());
    run = ++at;
  }
  out.write(text.data() + run, text.size() - run);
  out.write("\"", 1);
}

}  // namespace worlds
