/*
 * Writes one JSON object piece by piece as the worlds arrive. begin opens the object and its
 * worlds array, each world adds one element and end closes both, so the output is whole JSON only
 * after these steps in that order. any_world_ carries the need for a comma from one world to the
 * next, and texts_utf8_ carries what begin learned of the string file to the aspect texts.
 */
#include "worlds/json_format.h"

#include <string>

#include "worlds/aspect_names.h"
#include "worlds/json_text.h"

namespace worlds {

void JsonFormat::put_string(std::string_view text, bool known_utf8) {
  put_json_string(out_, text, known_utf8);
}

void JsonFormat::put_number(unsigned value) { put(out_, std::to_string(value)); }

void JsonFormat::begin(const DocumentInfo& info) {
  texts_utf8_ = info.string_file_utf8;
  put(out_, "{\"title\":");
  // Checked as it is written, like the two strings below: string_file_utf8 speaks for the texts in
  // the string file only.
  put_string(info.title, false);
  put(out_, ",\"seed\":");
  put_number(info.base_seed);
  put(out_, ",\"string_file\":");
  put_string(info.string_file, false);
  put(out_, ",\"command\":");
  put_string(info.command, false);
  put(out_, ",\"worlds\":[");
}

// The list's fields were checked to be UTF-8 when the list was read.
void JsonFormat::world(const WorldRecord& record) {
  // The comma goes before each world but the first, as nothing tells here whether another follows.
  put(out_, any_world_ ? ",\n{\"name\":" : "\n{\"name\":");
  any_world_ = true;
  put_string(record.world.name, true);
  put(out_, ",\"location\":");
  put_string(record.world.location, true);
  put(out_, ",\"region\":");
  put_string(record.world.region, true);
  put(out_, ",\"profile\":");
  put_string(record.world.profile, true);
  put(out_, ",\"seed\":");
  put_number(record.seed);
  put(out_, has_unknown_values(record.world.profile) ? ",\"unknown_values\":true"
                                                     : ",\"unknown_values\":false");
  put(out_,
      is_uninhabited(record.world.profile) ? ",\"uninhabited\":true" : ",\"uninhabited\":false");
  put(out_, ",\"columns\":{");
  for (std::size_t i = 0; i < record.world.columns.size(); ++i) {
    if (i > 0) put(out_, ",");
    put_string(record.world.columns[i].first, true);
    put(out_, ":");
    put_string(record.world.columns[i].second, true);
  }
  put(out_, "}");
  put(out_, ",\"aspects\":[");
  bool first = true;
  for (const AspectTexts& aspect : record.culture) {
    if (!first) put(out_, ",");
    first = false;
    // The function writes to the out it is handed, not to out_; what of returns is then put into
    // the document.
    put(out_, aspects_.of(aspect, [this](const AspectTexts& a, console::OutputFile& out) {
      put(out, R"({"code":")");
      // Code and key go out as they are, so they must hold nothing that JSON needs escaped.
      put(out, a.code);
      put(out, R"(","label":)");
      put_json_string(out, aspect_name(a.index), texts_utf8_);
      put(out, R"(,"value":)");
      put(out, std::to_string(a.value));
      put(out, R"(,"key":")");
      put(out, a.key);
      put(out, R"(","texts":[)");
      for (std::size_t i = 0; i < a.texts.size(); ++i) {
        if (i > 0) put(out, ",");
        put_json_string(out, a.texts[i], texts_utf8_);
      }
      put(out, "]}");
    }));
  }
  put(out_, "]}");
}

// Without worlds the array closes on the line that opened it.
void JsonFormat::end() { put(out_, any_world_ ? "\n]}\n" : "]}\n"); }

}  // namespace worlds
