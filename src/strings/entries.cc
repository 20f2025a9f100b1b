#include "strings/entries.h"

#include <cstring>
#include <vector>

#include "console/console.h"
#include "strings/key_index.h"
#include "strings/keys.h"
#include "strings/output.h"
#include "strings/prepared_lines.h"

namespace strings {
namespace {

constexpr char not_found_message[] = "Error: String not Found";

LineTable loaded;
StringFileLoad load;
std::vector<Entry> entries;
KeyIndex key_index;
// Beside each entry, in the same order, its text as it goes out.
PreparedLines prepared;
bool fallback = false;

void clear_entries() {
  entries.clear();
  key_index.clear();
  prepared.clear();
}

void prepare_texts() {
  std::size_t bytes = 0;
  for (const Entry& entry : entries) bytes += PreparedLines::prepared_size(entry.text);
  prepared.reserve({bytes, entries.size()});
  for (const Entry& entry : entries) prepared.add(entry.text);
}

// Calls found(i) for every entry whose key is exactly key, in file order;
// true when there was one.
template <typename Found>
bool each_entry_of(const char* key, Found found) {
  std::size_t i = key_index.first(key);
  if (i == KeyIndex::none) return false;
  fallback = false;
  for (; i != KeyIndex::none; i = key_index.after(i)) found(i);
  return true;
}

// The not-found fallback: the "zz3" entries, looked up again, or failing
// those the built-in message.
template <typename LookUp, typename Text>
void answer_not_found(LookUp look_up, Text text) {
  if (!fallback) {
    fallback = true;
    look_up(not_found_key.key);
  } else {
    fallback = false;
    text(not_found_message);
  }
}

}  // namespace

bool build_entry_table() {
  clear_entries();
  load = StringFileLoad{};
  load.search = search_string_file();
  load.result = load_text_lines(load.search.file_name().c_str(), loaded);
  if (load.result < 0) load.reason = console::input_failure_reason();
  load.length = loaded.length;
  if (load.result < 1) return false;
  index_entries(loaded);
  return true;
}

const StringFileLoad& string_file_load() { return load; }

EntryLine read_entry_line(const char* line) {
  if (line[0] != ':') return {};
  const char* colon = std::strchr(line + 1, ':');
  if (colon == nullptr) return {};
  return {true, static_cast<std::size_t>(colon - (line + 1))};
}

void index_entries(LineTable& table) {
  clear_entries();
  entries.reserve(table.lines.size());
  // The end mark stops the walk, and so does the end of a table that holds
  // no slot at all because nothing was loaded into it.
  for (char* line : table.lines) {
    if (line == nullptr) break;
    EntryLine entry = read_entry_line(line);
    if (!entry.defines) continue;
    char* colon = line + 1 + entry.key_length;
    *colon = '\0';
    entries.push_back({line + 1, colon + 1});
  }
  key_index.reserve(entries.size());
  for (const Entry& entry : entries) key_index.add(entry.key);
  key_index.finish();
  prepare_texts();
}

void print_entry(const char* key) {
  if (each_entry_of(key, [](std::size_t i) { print_prepared(prepared.line(i)); })) return;
  answer_not_found(print_entry, print_line);
}

void visit_entry_texts(const char* key, TextVisitor visit, void* context) {
  if (each_entry_of(key, [&](std::size_t i) { visit(entries[i].text, context); })) return;
  answer_not_found([&](const char* again) { visit_entry_texts(again, visit, context); },
                   [&](const char* text) { visit(text, context); });
}

void print_topic(const char* topic) {
  bool matched = false;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (std::strncmp(entries[i].key, topic, 2) != 0) continue;
    matched = true;
    print_prepared(prepared.line(i));
  }
  if (!matched) print_entry(not_found_key.key);
}

const console::FileIdentity& loaded_file_identity() { return loaded.identity; }

std::size_t entry_count() { return entries.size(); }

const Entry& entry_at(std::size_t index) { return entries[index]; }

bool fallback_active() { return fallback; }

void entries_reset() {
  clear_entries();
  loaded = LineTable{};
  load = StringFileLoad{};
  fallback = false;
}

}  // namespace strings
