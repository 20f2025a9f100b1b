#include "strings/entries.h"

#include <cstring>
#include <string_view>
#include <utility>

#include "engine/line_breaks.h"

namespace strings {

StringFile::StringFile(std::string_view bytes, const std::string& name) {
  load_.search.looked_at.push_back(name);
  load_.search.found = true;
  LineTable table;
  engine::Result<void, LoadError> copied = copy_text_image(bytes, table);
  if (copied) {
    load_.lines = split_text_lines(table);
    load_.length = table.length;
  } else {
    load_.lines = engine::Failure{copied.error()};
    table = LineTable{};
  }
  index_entries(std::move(table));
}

// What a failed reading read stays, for its identity; its table holds no
// line, so it defines nothing.
StringFile::StringFile(LineTable table, StringFileLoad load) : load_(std::move(load)) {
  index_entries(std::move(table));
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
  aspect_runs_.fill({});
}

// Lines never prepared before are prepared end to end, so a key's lines
// asked for together for the first time make one run.
std::string_view StringFile::join_lines(const char* key) const {
  static constexpr char not_found_line[] = "Error: String not Found\r\n";
  static constexpr char not_joined[] = "";
  static_assert(sizeof not_found_line == sizeof not_found_message + engine::line_break.size() &&
                std::string_view(not_found_line).starts_with(not_found_message) &&
                std::string_view(not_found_line).ends_with(engine::line_break));
  const char* start = nullptr;
  const char* end = nullptr;
  bool joined = true;
  look_up(
      key,
      [&](std::size_t i) {
        const std::string_view line = prepared_line(i);
        if (start == nullptr)
          start = line.data();
        else
          joined = joined && line.data() == end;
        end = line.data() + line.size();
      },
      [](const char*) {});
  if (start == nullptr) return not_found_line;
  if (!joined) return {not_joined};
  return {start, static_cast<std::size_t>(end - start)};
}

}  // namespace strings
