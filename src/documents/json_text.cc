#include "documents/json_text.h"

#include <cstdio>

#include "engine/shown.h"
#include "engine/utf8.h"

namespace documents {
namespace {

bool goes_as_it_is(unsigned char byte) {
  return byte >= 0x20 && byte != 0x7f && byte != '"' && byte != '\\';
}

// The hidden mover (engine::is_hidden_mover) whose sequence starts at
// text[at], or 0; only the bytes that begin one are decoded: 0xC2 (the C1
// controls), 0xD8 (U+061C) and 0xE2 (U+200E to U+2069).
char32_t hidden_mover_at(std::string_view text, std::size_t at) {
  const auto byte = static_cast<unsigned char>(text[at]);
  if (byte != 0xc2 && byte != 0xd8 && byte != 0xe2) return 0;
  const std::size_t length = engine::utf8_sequence_length(text, at);
  if (length == 0) return 0;
  const char32_t character = engine::utf8_character(text.substr(at, length));
  return engine::is_hidden_mover(character) ? character : 0;
}

void append_unicode_escape(std::string& target, char32_t character) {
  char escape[7];
  std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(character));
  target += escape;
}

// The escape that an ASCII byte needs inside a JSON string, unless it goes
// as it is.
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
  constexpr char hex[] = "0123456789abcdef";
  spare[0] = '\\';
  spare[1] = 'u';
  spare[2] = '0';
  spare[3] = '0';
  spare[4] = hex[byte >> 4];
  spare[5] = hex[byte & 15];
  return {spare, 6};
}

// An empty view may hold a null pointer, which append must not see.
void append_bytes(std::string& target, const char* data, std::size_t size) {
  if (size > 0) target.append(data, size);
}

}  // namespace

void put_json_string(console::OutputFile& out, std::string_view text, bool known_utf8) {
  std::string json;
  append_json_string(json, text, known_utf8);
  out.write(json.data(), json.size());
}

// Bytes that go as they are, the most of any text, are copied a run at a
// time.
void append_json_string(std::string& target, std::string_view text, bool known_utf8) {
  target += '"';
  std::size_t run = 0;  // start of the bytes not yet written
  for (std::size_t at = 0; at < text.size();) {
    auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x80) {
      if (goes_as_it_is(byte)) {
        ++at;
        continue;
      }
      append_bytes(target, text.data() + run, at - run);
      char spare[7];
      target.append(escape_of(byte, spare));
      run = ++at;
      continue;
    }
    if (char32_t mover = hidden_mover_at(text, at); mover != 0) {
      append_bytes(target, text.data() + run, at - run);
      append_unicode_escape(target, mover);
      at += engine::utf8_sequence_length(text, at);
      run = at;
      continue;
    }
    std::size_t length = known_utf8 ? 1 : engine::utf8_sequence_length(text, at);
    if (length > 0) {
      at += length;
      continue;
    }
    append_bytes(target, text.data() + run, at - run);
    target.append(engine::replacement_character);
    run = ++at;
  }
  append_bytes(target, text.data() + run, text.size() - run);
  target += '"';
}

}  // namespace documents
