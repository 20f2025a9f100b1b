#include "strings/entries.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "console/console.h"
#include "strings/output.h"

namespace strings {
namespace {

constexpr char not_found_key[] = "zz3";
constexpr char not_found_message[] = "Error: String not Found";

LineTable loaded;
std::vector<Entry> entries;
// Beside each entry, in the same order, its key's first bytes as one word,
// zero-padded.  A key of up to three bytes is equal to another exactly when
// their words are; longer keys with equal words are then compared in full.
// The lookup still visits every entry in file order, but a visit is one
// comparison of words held together instead of a strcmp through a pointer,
// which is most of the time a run takes.
std::vector<std::uint32_t> key_words;
bool fallback = false;

constexpr std::size_t word_bytes = sizeof(std::uint32_t);

// The key's length, or word_bytes if that is less.  A loop of its own, as
// a call to strnlen costs more than the few bytes it looks at.
std::size_t word_length(const char* key) {
  std::size_t length = 0;
  while (length < word_bytes && key[length] != '\0') ++length;
  return length;
}

// length: the key's word_length.
std::uint32_t key_word(const char* key, std::size_t length) {
  std::uint32_t word = 0;
  std::memcpy(&word, key, length);
  return word;
}

// The first entry at or after from whose key word is word, or the entry
// count.  A block of words is compared without a branch, into flags that
// are then tested together; the compiler turns this into a few vector
// instructions per block.
std::size_t next_with_word(std::size_t from, std::uint32_t word) {
  constexpr std::size_t block = 16;
  const std::uint32_t* words = key_words.data();
  const std::size_t count = key_words.size();
  for (; from + block <= count; from += block) {
    unsigned char flags[block];
    for (std::size_t i = 0; i < block; ++i) flags[i] = words[from + i] == word ? 1 : 0;
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    std::memcpy(&low, flags, sizeof low);
    std::memcpy(&high, flags + sizeof low, sizeof high);
    if ((low | high) != 0) break;
  }
  while (from < count && words[from] != word) ++from;
  return from;
}

void clear_entries() {
  entries.clear();
  key_words.clear();
}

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
  clear_entries();
  int line_count = load_text_lines(locate_string_file().c_str(), loaded);
  if (line_count < 1) return false;
  index_entries(loaded);
  return true;
}

void index_entries(LineTable& table) {
  clear_entries();
  entries.reserve(table.lines.size());
  key_words.reserve(table.lines.size());
  // The end mark stops the walk, and so does the end of a table that holds
  // no slot at all because nothing was loaded into it.
  for (char* line : table.lines) {
    if (line == nullptr) break;
    if (line[0] != ':') continue;
    char* colon = std::strchr(line + 1, ':');
    if (colon == nullptr) continue;
    *colon = '\0';
    entries.push_back({line + 1, colon + 1});
    key_words.push_back(key_word(line + 1, word_length(line + 1)));
  }
}

void print_entry(const char* key) {
  const std::size_t length = word_length(key);
  const std::uint32_t word = key_word(key, length);
  const bool whole = length < word_bytes;
  bool matched = false;
  for (std::size_t i = next_with_word(0, word); i < entries.size();
       i = next_with_word(i + 1, word)) {
    if (!whole && std::strcmp(entries[i].key, key) != 0) continue;
    fallback = false;
    matched = true;
    print_line(entries[i].text);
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

const console::FileIdentity& loaded_file_identity() { return loaded.identity; }

std::size_t entry_count() { return entries.size(); }

const Entry& entry_at(std::size_t index) { return entries[index]; }

bool fallback_active() { return fallback; }

void entries_reset() {
  clear_entries();
  loaded = LineTable{};
  fallback = false;
}

}  // namespace strings
