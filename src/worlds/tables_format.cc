/*
 * Writes the JSON by hand, piece by piece, straight to the output. write_tables puts the frame and
 * the separators, write_table fills in one aspect from its key entry, and texts_of gathers the
 * texts for each value the dice can give.
 */
#include "worlds/tables_format.h"

#include <string>

#include "generation/aspects.h"
#include "strings/entries.h"
#include "strings/keys.h"
#include "worlds/document.h"
#include "worlds/json_text.h"

namespace worlds {
namespace {

// The line feed goes before a text, not after it, so "two" and "again" become "two\nagain" with
// none at the end.
void append_text(const char* text, void* joined) {
  auto* texts = static_cast<std::string*>(joined);
  if (!texts->empty()) *texts += '\n';
  *texts += text;
}

// The texts of one key; a key whose only text is empty still has a result,
// an empty one.
std::string texts_of(const char* code, int value) {
  // Eight bytes hold the longest int16_t, "-32768", and its NUL. Code "fe" with value 2 makes the
  // key "fe2".
  char number[8];
  std::string key = code;
  key += generation::format_decimal(static_cast<std::int16_t>(value), number);
  std::string joined;
  strings::visit_entry_texts(key.c_str(), append_text, &joined);
  return joined;
}

void write_table(console::OutputFile& out, std::size_t index, bool known_utf8) {
  const strings::AspectKeys& aspect = strings::aspect_keys[index];
  put(out, R"({"name":")");
  put(out, aspect.code);
  put(out, R"(","formula":")");
  put(out, std::to_string(aspect.dice));
  put(out, R"(d6","description":)");
  const char* adjustment = generation::profile_adjustment(index);
  put_json_string(out, adjustment != nullptr ? adjustment : "", true);
  put(out, ",\"results\":[");
  // Both bounds are included, and each value gets a range of its own, such as [2,2].
  for (int value = aspect.lowest(); value <= aspect.highest(); ++value) {
    if (value > aspect.lowest()) put(out, ",");
    const std::string range = std::to_string(value);
    put(out, R"({"range":[)");
    put(out, range);
    put(out, ",");
    put(out, range);
    put(out, R"(],"text":)");
    put_json_string(out, texts_of(aspect.code, value), known_utf8);
    put(out, "}");
  }
  put(out, "]}");
}

}  // namespace

void write_tables(console::OutputFile& out, std::string_view string_file, bool known_utf8) {
  put(out, "{\"string_file\":");
  // Passed false whatever known_utf8 is, since that speaks of the file's texts and not of its
  // name.
  put_json_string(out, string_file, false);
  put(out, ",\"tables\":[");
  for (std::size_t i = 0; i < strings::aspect_count; ++i) {
    put(out, i == 0 ? "\n" : ",\n");
    write_table(out, i, known_utf8);
  }
  put(out, "\n]}\n");
}

}  // namespace worlds
