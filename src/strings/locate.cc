/*
 * Tries the candidate names in turn, recording each, then loads the chosen one and hands the
 * StringFile both its lines and the record of the search, which a failed load keeps too.
 */
#include "strings/locate.h"

#include <utility>

#include "strings/entries.h"
#include "strings/text_file.h"

namespace strings {

StringFileSearch search_string_file(console::Files& files) {
  StringFileSearch search;
  search.looked_at.emplace_back(string_file_name);
  search.found = files.name_exists(string_file_name);
  if (search.found) return search;
  for (const std::string& candidate : files.installed_file_candidates(string_file_name)) {
    search.looked_at.push_back(candidate);
    search.found = files.name_exists(candidate.c_str());
    // Stopping here keeps the found name last in looked_at, where file_name() takes it from.
    if (search.found) break;
  }
  return search;
}

std::string locate_string_file(console::Files& files) {
  return search_string_file(files).file_name();
}

bool load_string_file(StringFile& file, console::Files& files) {
  StringFileLoad load;
  load.search = search_string_file(files);
  LineTable table;
  load.lines = load_text_lines(files, load.search.file_name().c_str(), table);
  load.length = table.length;
  file = StringFile(std::move(table), std::move(load));
  return file.loaded();
}

}  // namespace strings
