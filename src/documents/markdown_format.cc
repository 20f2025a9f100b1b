#include "documents/markdown_format.h"

#include <cstring>

#include "engine/blanks.h"
#include "engine/shown.h"
#include "engine/utf8.h"

namespace documents {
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

std::string markdown_chosen_mark() { return " *" + std::string(chosen_mark) + "*"; }

std::string markdown_outside_line(std::string_view line) {
  return markdown_line(engine::escaped(line), true);
}

namespace {

// A world's facts as a list of their own, "- Zone: A", after a blank line.
void write_facts(console::OutputFile& out, const std::vector<ColumnFact>& facts) {
  if (!facts.empty()) put(out, "\n");
  for (const auto& [heading, value] : facts) {
    put(out, "- ");
    put(out, markdown_outside_line(std::string(heading) + ": " + std::string(value)));
    put(out, "\n");
  }
}

}  // namespace

void MarkdownFormat::begin(const DocumentInfo& info) {
  texts_utf8_ = info.string_file_utf8;
  columns_ = info.columns;
  if (!info.side_stem.empty() && info.strings != nullptr) {
    atlas_.emplace(info, info.map_aspect);
    side_stem_ = std::string(info.side_stem);
    title_ = std::string(info.title);
  }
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

// The world's link on the map opens the document, whose headings each
// Markdown viewer names its own way.
void MarkdownFormat::contents_entry(const World& world, std::size_t) {
  atlas_->add(world, file_link(side_stem_ + ".md"));
}

std::vector<SideFile> MarkdownFormat::side_files() const {
  std::vector<SideFile> out;
  if (!atlas_) return out;
  for (MapFile& map : atlas_->files(title_))
    out.push_back({side_stem_ + "-" + map.name, std::move(map.svg)});
  return out;
}

// Each map as its picture, which links to the map itself, where its
// worlds' links work.
void MarkdownFormat::link_maps() {
  if (maps_linked_ || !atlas_) return;
  maps_linked_ = true;
  atlas_->tell_warnings();
  for (const MapFile& map : atlas_->files(title_)) {
    std::string link = file_link(side_stem_ + "-" + map.name);
    for (std::size_t at = 0; (at = link.find_first_of("()", at)) != std::string::npos;)
      link.replace(at, 1, link[at] == '(' ? "%28" : "%29");
    put(out_, "\n[![");
    put(out_, markdown_outside_line(map.title));
    put(out_, "](" + link);
    put(out_, ")](" + link);
    put(out_, ")\n");
  }
}

void MarkdownFormat::world(const WorldRecord& record) {
  link_maps();
  if (any_world_) put(out_, "\n");
  any_world_ = true;
  put(out_, "## ");
  put(out_, markdown_outside_line(world_heading(record.world)));
  put(out_, "\n");
  world_facts(record.world, columns_, facts_);
  write_facts(out_, facts_);
  for (const AspectTexts& aspect : record.culture)
    put(out_, aspects_.of(aspect, [this](const AspectTexts& a, console::OutputFile& out) {
      bool marked = !a.chosen;
      for (std::string_view text : a.texts) {
        // Every line that the text prints is a paragraph of its own; an
        // empty one would only be a blank line between them.
        for (;;) {
          std::size_t lf = text.find('\n');
          std::string_view line = text.substr(0, lf);
          if (!line.empty()) {
            put(out, "\n");
            put(out, markdown_line(line, texts_utf8_));
            if (!marked) put(out, markdown_chosen_mark());
            marked = true;
            put(out, "\n");
          }
          if (lf == std::string_view::npos) break;
          text.remove_prefix(lf + 1);
        }
      }
    }));
}

}  // namespace documents
