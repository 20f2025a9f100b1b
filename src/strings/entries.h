// The string file's entries and the lookups that print them.
#ifndef CULTURE_STRINGS_ENTRIES_H_
#define CULTURE_STRINGS_ENTRIES_H_

#include <cstddef>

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

// Turns the loaded lines into entries: a line ":key:text" defines one.
// Ends each key in place.  Exposed for the string-file checker.
void index_entries(LineTable& table);

// Prints the text of every entry whose key is exactly key, in file order;
// when there is none, the "zz3" entries or, failing those, a built-in
// message.
void print_entry(const char* key);

// Prints every entry whose key agrees with topic in its first two
// characters, or the not-found texts when none does.
void print_topic(const char* topic);

// The file that build_entry_table loaded; unknown when it failed.
const console::FileIdentity& loaded_file_identity();

std::size_t entry_count();
const Entry& entry_at(std::size_t index);
// True only during the nested lookup of the not-found entry.
bool fallback_active();

void entries_reset();

}  // namespace strings

#endif  // CULTURE_STRINGS_ENTRIES_H_
