#include "worlds/text_format.h"

#include "control/driver.h"
#include "strings/entries.h"
#include "strings/keys.h"

namespace worlds {
namespace {

void write_text(const char* text, void* out) {
  console::write_line_crlf(*static_cast<console::OutputFile*>(out), text);
}

}  // namespace

void TextFormat::begin(const DocumentInfo&) {
  strings::visit_entry_texts(strings::header_key.key, write_text, &out_);
}

void TextFormat::world(const WorldRecord& record) {
  console::write_line_crlf(out_, world_heading(record.world));
  console::write_line_crlf(out_, control::culture_separator);
  for (const AspectTexts& aspect : record.culture)
    put(out_, aspects_.of(aspect, [](const AspectTexts& a, console::OutputFile& out) {
      for (const char* text : a.texts) console::write_line_crlf(out, text);
    }));
  console::write_line_crlf(out_, control::culture_separator);
}

}  // namespace worlds
