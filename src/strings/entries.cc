#include "strings/entries.h"

#include <cstring>
#include <utility>

#include "console/console.h"

namespace strings {

bool StringFile::load() {
  load_ = StringFileLoad{};
  load_.search = search_string_file();
  LineTable table;
  load_.lines = load_text_lines(load_.search.file_name().c_str(), table);
  load_.length = table.length;
  // What a failed load read stays, for its identity; its table holds no
  // line, so it defines nothing.
  index_entries(std::move(table));
  return load_.lines && *load_.lines >= 1;
}

EntryLine read_entry_line(const char* line) {
  if (line[0] != ':') return {};
  const char* colon = std::strchr(line + 1, ':');
  if (colon == nullptr) return {};
  return {true, static_cast<std::size_t>(colon - (line + 1))};
}

void StringFile::index_entries(LineTable table) {
  table_ = std::move(table);
  entries_.clear();
  key_index_.clear();
  prepared_.clear();
  entries_.reserve(table_.lines.size());
  // The end mark stops the walk, and so does the end of a table that holds
  // no slot at all because nothing was loaded into it.
  for (char* line : table_.lines) {
    if (line == nullptr) break;
    EntryLine entry = read_entry_line(line);
    if (!entry.defines) continue;
    char* colon = line + 1 + entry.key_length;
    *colon = '\0';
    entries_.push_back({line + 1, colon + 1});
  }
  key_index_.reserve(entries_.size());
  for (const Entry& entry : entries_) key_index_.add(entry.key);
  key_index_.finish();
  // The texts lie in the image, so its length bounds theirs.
  prepared_.reset(entries_.size(), static_cast<std::size_t>(table_.length));
}

void StringFile::visit_texts(const char* key, TextVisitor visit, void* context) const {
  look_up(
      key, [&](std::size_t i) { visit(entries_[i].text, context); },
      [&](const char* text) { visit(text, context); });
}

}  // namespace strings
