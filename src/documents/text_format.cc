/*
 * Writes a document as plain text, piece by piece as the calls come, and keeps no world once it is
 * written. begin has to run before the first world: it stores the pointer to the chosen columns
 * that every later world call reads, so that list must outlive the worlds.
 */
#include "documents/text_format.h"

#include <algorithm>
#include <string>

#include "engine/shown.h"
#include "strings/line_sink.h"

namespace documents {
namespace {

// LF line ends, as in the Markdown, so that a document is the same bytes
// on every system.
void write_line(console::OutputFile& out, std::string_view text) {
  put(out, text);
  put(out, "\n");
}

// The mark ends the text's first line.
std::string with_chosen_mark(std::string_view text) {
  std::string marked(text);
  // A text of one line has no line break, so find gives npos; min turns that into the text's end,
  // where insert would otherwise throw.
  marked.insert(std::min(marked.find('\n'), marked.size()), " " + std::string(chosen_mark));
  return marked;
}

void write_aspects(console::OutputFile& out, FragmentCache& cache, const Culture& culture) {
  for (const AspectTexts& aspect : culture)
    put(out, cache.of(aspect, [](const AspectTexts& a, console::OutputFile& lines) {
      for (std::size_t i = 0; i < a.texts.size(); ++i)
        write_line(lines, i == 0 && a.chosen ? with_chosen_mark(a.texts[i]) : a.texts[i]);
    }));
}

}  // namespace

void TextFormat::begin(const DocumentInfo& info) {
  columns_ = info.columns;
  write_line(out_, engine::escaped(info.title));
  for (const RunFact& fact : run_facts(info))
    write_line(out_, std::string(fact.label) + ": " + engine::escaped(fact.value));
  write_line(out_, "");
}

void TextFormat::world(const WorldRecord& record) {
  write_line(out_, engine::escaped(world_heading(record.world)));
  // Null columns_ shows each other column that holds something, while an empty list shows none.
  world_facts(record.world, columns_, facts_);
  for (const auto& [heading, value] : facts_)
    write_line(out_, engine::escaped(std::string(heading) + ": " + std::string(value)));
  strings::lay_out_culture([this](const char* line) { write_line(out_, line); },
                           [&] { write_aspects(out_, aspects_, record.culture); });
}

}  // namespace documents
