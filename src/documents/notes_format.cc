#include "documents/notes_format.h"

#include <cstdio>

#include "documents/json_text.h"
#include "documents/markdown_format.h"
#include "documents/world_seed.h"
#include "engine/utf8.h"

namespace worlds {
namespace {

constexpr std::string_view digest_field = "culture_worlds_digest: \"fnv1a32-";
constexpr std::size_t digest_digits = 8;

// What a YAML document may not hold as it is, or would read as a line
// break inside a quoted scalar: DEL, the C1 controls (NEL among them), the
// line and paragraph separators, the byte-order mark and the
// noncharacters.  JSON has escaped the C0 controls already.
bool escaped_in_yaml(char32_t c) {
  return c == 0x7f || engine::is_c1_control(c) || c == 0x2028 || c == 0x2029 || c == 0xfeff ||
         engine::is_noncharacter(c);
}

// YAML's own escape of a character, which takes all of them in one.
std::string yaml_escape(char32_t c) {
  char text[11];
  const auto code = static_cast<unsigned>(c);
  if (c <= 0xffff)
    std::snprintf(text, sizeof text, "\\u%04x", code);
  else
    std::snprintf(text, sizeof text, "\\U%08x", code);
  return text;
}

// A YAML string: a JSON string is a YAML double-quoted scalar, with the
// same escapes, and what YAML cannot hold is escaped too, so whatever the
// text holds it reads back exactly.
std::string yaml_string(std::string_view text, bool known_utf8) {
  std::string json;
  append_json_string(json, text, known_utf8);
  std::string quoted;
  for (std::size_t at = 0; at < json.size();) {
    std::size_t length = engine::utf8_sequence_length(json, at);
    if (length == 0) length = 1;
    std::string_view sequence = std::string_view(json).substr(at, length);
    char32_t c =
        engine::utf8_sequence_length(sequence, 0) == length ? engine::utf8_character(sequence) : 0;
    if (escaped_in_yaml(c))
      quoted += yaml_escape(c);
    else
      quoted.append(sequence);
    at += length;
  }
  return quoted;
}

std::string hex_digest(std::string_view bytes) {
  char digits[digest_digits + 1];
  std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(fnv1a(bytes)));
  return digits;
}

// The note with its digest line, the last of its front matter, before the
// closing "---" that body starts with.
std::string with_digest(const std::string& front, const std::string& body) {
  return front + std::string(digest_field) + hex_digest(front + body) + "\"\n" + body;
}

std::string paragraphs(std::string_view text, bool known_utf8) {
  std::string out;
  for (;;) {
    std::size_t lf = text.find('\n');
    std::string_view line = text.substr(0, lf);
    if (!line.empty()) out += "\n" + markdown_line(line, known_utf8) + "\n";
    if (lf == std::string_view::npos) return out;
    text.remove_prefix(lf + 1);
  }
}

// The other columns that hold something, as "Bases: N S; Zone: R".
std::string columns_line(const World& world) {
  std::string line;
  for (const auto& [heading, value] : world.columns) {
    if (value.empty()) continue;
    if (!line.empty()) line += "; ";
    line.append(heading).append(": ").append(value);
  }
  return line;
}

}  // namespace

std::string NotesFormat::world_note(const WorldRecord& record, std::string_view stem) {
  const World& world = record.world;
  const bool utf8 = info_.string_file_utf8;
  std::string front = "---\nname: " + yaml_string(world.name, true) +
                      "\nlocation: " + yaml_string(world.location, true) +
                      "\nregion: " + yaml_string(world.region, true) +
                      "\nprofile: " + yaml_string(world.profile, true) +
                      "\nworld_seed: " + std::to_string(record.seed) +
                      "\nbase_seed: " + std::to_string(info_.base_seed) +
                      "\nstring_file: " + yaml_string(info_.string_file, false) + "\naspects:\n";
  std::string culture;
  for (const AspectTexts& aspect : record.culture) {
    front += aspects_.of(aspect, [](const AspectTexts& a, console::OutputFile& out) {
      put(out, std::string("  ") + a.code + ": {value: " + std::to_string(a.value) + ", key: \"" +
                   a.key + "\"}\n");
    });
    for (const char* text : aspect.texts) culture += paragraphs(text, utf8);
  }
  front += "columns: {";
  for (std::size_t i = 0; i < world.columns.size(); ++i)
    front += (i > 0 ? ", " : "") + yaml_string(world.columns[i].first, true) + ": " +
             yaml_string(world.columns[i].second, true);
  front += "}\n";
  const std::string heading = world_heading(world);
  std::string body = "---\n# " + markdown_outside_line(heading) + "\n";
  std::string columns = columns_line(world);
  if (!columns.empty()) body += "\n" + markdown_outside_line(columns) + "\n";
  body += culture;
  index_lines_ += "- [[" + std::string(stem) + "]] " + std::string(world.profile) + "\n";
  return with_digest(front, body);
}

std::string NotesFormat::index_note() const {
  std::string front = "---\ntitle: " + yaml_string(info_.title, false) + "\n";
  for (const RunFact& fact : run_facts(info_)) {
    std::string key(fact.label);
    for (char& c : key) c = c == ' ' ? '_' : static_cast<char>(c | 0x20);
    front += key + ": " + yaml_string(fact.value, false) + "\n";
  }
  std::string body = "---\n# " + markdown_outside_line(info_.title) + "\n\n" + index_lines_;
  return with_digest(front, body);
}

bool note_is_as_written(std::string_view bytes) {
  std::size_t at = bytes.find(std::string("\n") + std::string(digest_field));
  if (at == std::string_view::npos) return false;
  ++at;
  std::size_t digits = at + digest_field.size();
  std::size_t end = bytes.find('\n', digits);
  if (end == std::string_view::npos || end != digits + digest_digits + 1) return false;
  std::string rest(bytes.substr(0, at));
  rest.append(bytes.substr(end + 1));
  return bytes.substr(digits, digest_digits) == hex_digest(rest) && bytes[end - 1] == '"';
}

}  // namespace worlds
