// The string file's entries and the lookups that print them.
#ifndef CULTURE_STRINGS_ENTRIES_H_
#define CULTURE_STRINGS_ENTRIES_H_

#include <cstddef>
#include <cstdint>
#include <string>

#include "strings/locate.h"
#include "strings/text_file.h"

namespace strings {

struct Entry {
  const char* key;
  const char* text;
};

// Loads the string file and indexes its entry lines.  True when the file
// yielded at least one line, even if none of them defines an entry.
bool build_entry_table();

// How the last build_entry_table went, so that a failure can be explained.
struct StringFileLoad {
  StringFileSearch search;
  // What load_text_lines returned: the number of lines, or a LoadFailure.
  int result = 0;
  // The file's length in bytes, when it was read.
  std::int64_t length = 0;
  // The system's own words for a failure, when it gave any.
  std::string reason;
};
const StringFileLoad& string_file_load();

// What one line of the string file defines.  A line whose first byte is a
// colon and which holds a second colon defines an entry: its key is the
// bytes between the two colons, its text everything after the second one.
// Further colons belong to the text.  Every other line defines nothing.
struct EntryLine {
  bool defines = false;
  std::size_t key_length = 0;  // the key starts at the line's second byte
};
EntryLine read_entry_line(const char* line);

// Turns the loaded lines into entries by read_entry_line, ending each key
// in place.
void index_entries(LineTable& table);

// Prints the text of every entry whose key is exactly key, in file order;
// when there is none, the "zz3" entries or, failing those, a built-in
// message.
void print_entry(const char* key);

// Hands visit, in order, every text that print_entry(key) would print, the
// not-found fallback included, instead of printing it.  The texts live as
// long as the loaded string file.
using TextVisitor = void (*)(const char* text, void* context);
void visit_entry_texts(const char* key, TextVisitor visit, void* context);

// Prints every entry whose key agrees with topic in its first two
// characters, or the not-found texts when none does.
void print_topic(const char* topic);

// The file that build_entry_table loaded; unknown when it failed.
const console::FileIdentity& loaded_file_identity();

std::size_t entry_count();
const Entry& entry_at(std::size_t index);
// True only during the nested lookup of the not-found entry.
bool fallback_active();

// No entries and no loaded image, as at program start; for tests that run
// the program more than once in a process.
void entries_reset();

}  // namespace strings

#endif  // CULTURE_STRINGS_ENTRIES_H_
