/*
 * Writes the worlds of a run as one JSON document, piece by piece. begin opens the object and its
 * worlds array, each world call adds one element, and end closes both, so the calls must come in
 * that order. begin also sets texts_utf8_, which later decides how labels and texts from the
 * string file are checked, and any_world_ carries the need for a comma and a line break from one
 * world to the next.
 */
#include "documents/json_format.h"

#include <string>

#include "documents/aspect_names.h"
#include "documents/json_text.h"

namespace documents {

void JsonFormat::put_string(std::string_view text, bool known_utf8) {
  put_json_string(out_, text, known_utf8);
}

void JsonFormat::put_number(unsigned value) { put(out_, std::to_string(value)); }

void JsonFormat::begin(const DocumentInfo& info) {
  texts_utf8_ = info.string_file_utf8;
  put(out_, "{\"title\":");
  put_string(info.title, false);
  put(out_, ",\"seed\":");
  put_number(info.base_seed);
  put(out_, ",\"string_file\":");
  put_string(info.string_file, false);
  put(out_, ",\"command\":");
  put_string(info.command, false);
  if (!info.selection.empty()) {
    put(out_, ",\"selection\":");
    put_string(info.selection, false);
  }
  put(out_, ",\"worlds\":[");
}

// The list's fields were checked to be UTF-8 when the list was read.  A
// world's own fields are put together first and written at once; its
// aspects are fragments, each with the comma before it.
void JsonFormat::world(const WorldRecord& record) {
  std::string& line = world_line_;
  // The separator goes before a world, since no call knows whether another one follows.
  line.assign(any_world_ ? ",\n{\"name\":" : "\n{\"name\":");
  any_world_ = true;
  append_json_string(line, record.world.name, true);
  line += ",\"location\":";
  append_json_string(line, record.world.location, true);
  // A location of four digits as numbers too, for tools that draw maps.
  if (is_plain_location(record.world.location)) {
    const std::string_view location = record.world.location;
    // Two digits each: "1910" gives column 19 and row 10, and "0101" gives 1 and 1, without the
    // leading zero that JSON forbids in numbers.
    line += ",\"column\":" + std::to_string((location[0] - '0') * 10 + (location[1] - '0'));
    line += ",\"row\":" + std::to_string((location[2] - '0') * 10 + (location[3] - '0'));
  }
  line += ",\"region\":";
  append_json_string(line, record.world.region, true);
  line += ",\"profile\":";
  append_json_string(line, record.world.profile, true);
  line += ",\"seed\":";
  line += std::to_string(record.seed);
  line += has_unknown_values(record.world.profile) ? ",\"unknown_values\":true"
                                                   : ",\"unknown_values\":false";
  line += is_uninhabited(record.world.profile) ? ",\"uninhabited\":true" : ",\"uninhabited\":false";
  line += ",\"columns\":{";
  for (std::size_t i = 0; i < record.world.columns.size(); ++i) {
    if (i > 0) line += ',';
    append_json_string(line, record.world.columns[i].first, true);
    line += ':';
    append_json_string(line, record.world.columns[i].second, true);
  }
  line += "},\"aspects\":[";
  // Written before the loop, because the aspects go to out_ directly and must land inside the
  // array opened here.
  put(out_, line);
  for (const AspectTexts& aspect : record.culture)
    put(out_, aspects_.of(aspect, [this, &record](const AspectTexts& a, console::OutputFile& out) {
      // The first aspect of a culture is the table's first.
      put(out, a.index == 0 ? R"({"code":")" : R"(,{"code":")");
      put(out, a.code);
      put(out, R"(","label":)");
      // Labels and texts come from the string file, so their bytes are checked unless begin was
      // told that it is UTF-8. The code and the key go out unescaped and so must hold nothing that
      // JSON escapes.
      put_json_string(out, aspect_name(record.culture.strings(), a.index), texts_utf8_);
      put(out, R"(,"value":)");
      put(out, std::to_string(a.value));
      if (a.chosen) put(out, R"(,"chosen":true)");
      put(out, R"(,"key":")");
      put(out, a.key);
      put(out, R"(","texts":[)");
      for (std::size_t i = 0; i < a.texts.size(); ++i) {
        if (i > 0) put(out, ",");
        put_json_string(out, a.texts[i], texts_utf8_);
      }
      put(out, "]}");
    }));
  put(out_, "]}");
}

// Without worlds the array closes right behind its bracket, as "worlds":[]}; otherwise the last
// world's line is ended first.
void JsonFormat::end() { put(out_, any_world_ ? "\n]}\n" : "]}\n"); }

}  // namespace documents
