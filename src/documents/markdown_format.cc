#include "documents/markdown_format.h"

#include <cstring>

#include "engine/blanks.h"
#include "engine/shown.h"
#include "engine/utf8.h"

namespace worlds {
namespace {

// Markup wherever they stand: emphasis, code, links, raw HTML, entities,
// headings' closing marks, and the extensions' strikethrough and tables.
bool is_markup(char c) { return c != '\0' && std::strchr("\\`*_[]<>&#~|", c) != nullptr; }

// Markup only where a line starts: list items, block quotes, headings,
// thematic breaks and setext underlines.
bool is_line_start_markup(char c) { return c != '\0' && std::strchr("+-=>#", c) != nullptr; }

std::string_view blank_reference(char c) { return c == ' ' ? "&#32;" : "&#9;"; }

}  // namespace

std::string markdown_line(std::string_view line, bool known_utf8) {
  std::size_t first = 0;
  while (first < line.size() && engine::is_blank(line[first])) ++first;
  std::size_t last = line.size();
  while (last > first && engine::is_blank(line[last - 1])) --last;
  std::string out;
  out.reserve(line.size() + 8);
  for (std::size_t i = 0; i < first; ++i) out += blank_reference(line[i]);
  // An ordered list marker is digits and then "." or ")".
  std::size_t digits = first;
  while (digits < last && line[digits] >= '0' && line[digits] <= '9') ++digits;
  for (std::size_t at = first; at < last;) {
    char c = line[at];
    if (static_cast<unsigned char>(c) >= 0x80) {
      std::size_t length = known_utf8 ? 1 : engine::utf8_sequence_length(line, at);
      if (length == 0) {
        out += engine::replacement_character;
        ++at;
      } else {
        out.append(line.substr(at, length));
        at += length;
      }
      continue;
    }
    bool list_number_end = at == digits && digits > first && (c == '.' || c == ')');
    if (is_markup(c) || (at == first && is_line_start_markup(c)) || list_number_end) out += '\\';
    out += c;
    ++at;
  }
  for (std::size_t i = last; i < line.size(); ++i) out += blank_reference(line[i]);
  return out;
}

std::string markdown_outside_line(std::string_view line) {
  return markdown_line(engine::escaped(line), true);
}

void MarkdownFormat::begin(const DocumentInfo& info) {
  texts_utf8_ = info.string_file_utf8;
  put(out_, "# ");
  put(out_, markdown_outside_line(info.title));
  put(out_, "\n\n");
  for (const RunFact& fact : run_facts(info)) {
    put(out_, "- ");
    put(out_, markdown_outside_line(std::string(fact.label) + ": " + fact.value));
    put(out_, "\n");
  }
  any_world_ = true;  // the facts end a block, as a world does
}

void MarkdownFormat::world(const WorldRecord& record) {
  if (any_world_) put(out_, "\n");
  any_world_ = true;
  put(out_, "## ");
  put(out_, markdown_outside_line(world_heading(record.world)));
  put(out_, "\n");
  for (const AspectTexts& aspect : record.culture)
    put(out_, aspects_.of(aspect, [this](const AspectTexts& a, console::OutputFile& out) {
      for (std::string_view text : a.texts) {
        // Every line that the text prints is a paragraph of its own; an
        // empty one would only be a blank line between them.
        for (;;) {
          std::size_t lf = text.find('\n');
          std::string_view line = text.substr(0, lf);
          if (!line.empty()) {
            put(out, "\n");
            put(out, markdown_line(line, texts_utf8_));
            put(out, "\n");
          }
          if (lf == std::string_view::npos) break;
          text.remove_prefix(lf + 1);
        }
      }
    }));
}

}  // namespace worlds
