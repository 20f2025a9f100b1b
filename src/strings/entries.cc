#include "strings/entries.h"

#include <cstring>
#include <vector>

#include "strings/output.h"

namespace strings {
namespace {

constexpr char not_found_key[] = "zz3";
constexpr char not_found_message[] = "Error: String not Found";

LineTable loaded;
std::vector<Entry> entries;
bool fallback = false;

void print_not_found() {
  if (!fallback) {
    fallback = true;
    print_entry(not_found_key);
  } else {
    fallback = false;
    print_line(not_found_message);
  }
}

}  // namespace

bool build_entry_table() {
  entries.clear();
  int line_count = load_text_lines(string_file_name, loaded);
  if (line_count < 1) return false;
  index_entries(loaded);
  return true;
}

void index_entries(LineTable& table) {
  entries.clear();
  entries.reserve(table.lines.size());
  for (char* const* slot = table.lines.data(); *slot != nullptr; ++slot) {
    char* line = *slot;
    if (line[0] != ':') continue;
    char* colon = std::strchr(line + 1, ':');
    if (colon == nullptr) continue;
    *colon = '\0';
    entries.push_back({line + 1, colon + 1});
  }
}

void print_entry(const char* key) {
  bool matched = false;
  for (const Entry& entry : entries) {
    if (std::strcmp(entry.key, key) != 0) continue;
    fallback = false;
    matched = true;
    print_line(entry.text);
  }
  if (!matched) print_not_found();
}

void print_topic(const char* topic) {
  bool matched = false;
  for (const Entry& entry : entries) {
    if (std::strncmp(entry.key, topic, 2) != 0) continue;
    matched = true;
    print_line(entry.text);
  }
  if (!matched) print_entry(not_found_key);
}

std::size_t entry_count() { return entries.size(); }

const Entry& entry_at(std::size_t index) { return entries[index]; }

bool fallback_active() { return fallback; }

void entries_reset() {
  entries.clear();
  loaded = LineTable{};
  fallback = false;
}

}  // namespace strings
