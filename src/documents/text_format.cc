#include "documents/text_format.h"

#include "engine/shown.h"
#include "strings/output.h"

namespace worlds {
namespace {

// LF line ends, as in the Markdown, so that a document is the same bytes
// on every system.
void write_line(console::OutputFile& out, std::string_view text) {
  put(out, text);
  put(out, "\n");
}

void write_aspects(console::OutputFile& out, FragmentCache& cache, const Culture& culture) {
  for (const AspectTexts& aspect : culture)
    put(out, cache.of(aspect, [](const AspectTexts& a, console::OutputFile& lines) {
      for (const char* text : a.texts) write_line(lines, text);
    }));
}

}  // namespace

void TextFormat::begin(const DocumentInfo& info) {
  write_line(out_, engine::escaped(info.title));
  for (const RunFact& fact : run_facts(info))
    write_line(out_, std::string(fact.label) + ": " + engine::escaped(fact.value));
  write_line(out_, "");
}

void TextFormat::world(const WorldRecord& record) {
  write_line(out_, engine::escaped(world_heading(record.world)));
  strings::lay_out_culture([this](const char* line) { write_line(out_, line); },
                           [&] { write_aspects(out_, aspects_, record.culture); });
}

}  // namespace worlds
