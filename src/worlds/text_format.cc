#include "worlds/text_format.h"

#include "strings/output.h"

namespace worlds {
namespace {

// LF line ends, as in the Markdown, so that a document is the same bytes
// on every system.
void write_line(console::OutputFile& out, std::string_view text) {
  put(out, text);
  put(out, "\n");
}

}  // namespace

void TextFormat::begin(const DocumentInfo& info) {
  write_line(out_, info.title);
  for (const RunFact& fact : run_facts(info))
    write_line(out_, std::string(fact.label) + ": " + fact.value);
  write_line(out_, "");
}

void TextFormat::world(const WorldRecord& record) {
  write_line(out_, world_heading(record.world));
  write_line(out_, strings::culture_separator);
  for (const AspectTexts& aspect : record.culture)
    put(out_, aspects_.of(aspect, [](const AspectTexts& a, console::OutputFile& out) {
      for (const char* text : a.texts) write_line(out, text);
    }));
  write_line(out_, strings::culture_separator);
}

}  // namespace worlds
