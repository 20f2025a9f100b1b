// The roll-table format: the string file's aspect tables as the RollTable
// documents that Foundry Virtual Tabletop imports, one table per aspect and
// per sum that the world profile can add to its dice, so that each table's
// formula draws every result it lists.
#ifndef CULTURE_DOCUMENTS_TABLES_FORMAT_H_
#define CULTURE_DOCUMENTS_TABLES_FORMAT_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "console/seams.h"
#include "documents/document.h"
#include "documents/missing_keys.h"
#include "strings/entries.h"

namespace documents {

struct RollTable {
  std::size_t aspect;  // as strings::aspect_keys orders them
  int added;           // what the world profile adds to the dice
  std::string name;    // "Mechanisation", "Mechanisation +3"
  // "03-pm-mechanisation-plus-3.json": the aspect's position and code,
  // the name's words and the sum added, so that names are unique, the
  // same on every run with the same string file, sorted by aspect in roll
  // order, and hold nothing that a file system refuses.
  std::string file_name;
};

// Every table in roll order, named as the loaded string file names the
// aspects: for each aspect the table of the dice alone, then one for each
// other sum that the profile's checks can add, from the least.
std::vector<RollTable> roll_tables(const strings::StringFile& file);

// The totals that a table's formula rolls, the least and the most: it has
// a result for each.
int lowest_total(const RollTable& table);
int highest_total(const RollTable& table);

// The keys that the tables of file ask for and it lacks, each counted once
// for every result that shows the not-found fallback in its place.
MissingKeys tables_missing_keys(const strings::StringFile& file);

// One RollTable document on one line, without a line end: name,
// description, formula, replacement, displayRoll, results, and flags
// with the aspect's code, the sum added and the string file's name.  A
// result has type "text", its text (every text that culture prints for
// the key, HTML-escaped, joined by <br>), the number of the dice's
// combinations as its weight, the range [v, v] of its value and drawn.
void write_roll_table(console::OutputFile& out, const strings::StringFile& file,
                      const RollTable& table, std::string_view string_file, bool known_utf8);

// Every table as one JSON array, one table to a line.
void write_tables(console::OutputFile& out, const strings::StringFile& file,
                  std::string_view string_file, bool known_utf8);

// The tables as a document: all of it at its beginning, as it holds no
// world.
class TablesFormat : public DocumentFormat {
 public:
  explicit TablesFormat(console::OutputFile& out) : out_(out) {}
  void begin(const DocumentInfo& info) override {
    write_tables(out_, *info.strings, info.string_file, info.string_file_utf8);
  }
  void world(const WorldRecord&) override {}
  void end() override {}

 private:
  console::OutputFile& out_;
};

}  // namespace documents

#endif  // CULTURE_DOCUMENTS_TABLES_FORMAT_H_
