// The roll-table format: the string file's aspect tables as one JSON
// document that virtual tabletops import, a table per aspect with its dice
// formula and a result per value.
#ifndef CULTURE_WORLDS_TABLES_FORMAT_H_
#define CULTURE_WORLDS_TABLES_FORMAT_H_

#include <string_view>

#include "console/console.h"

namespace worlds {

// {"string_file": ..., "tables": [{"name", "formula", "description",
// "results": [{"range": [v, v], "text"}]}]}, one table to a line.  A
// value's text is every line that culture prints for its key, the
// not-found fallback included, joined by line feeds.
void write_tables(console::OutputFile& out, std::string_view string_file, bool known_utf8);

}  // namespace worlds

#endif  // CULTURE_WORLDS_TABLES_FORMAT_H_
