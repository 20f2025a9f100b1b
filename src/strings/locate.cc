/*
 * Tries the current directory and then the installed candidates, recording each name before
 * testing it and stopping at the first that exists, so that a found name stands last, where
 * file_name takes it.
 */
#include "strings/locate.h"

#include "console/console.h"

namespace strings {

StringFileSearch search_string_file() {
  StringFileSearch search;
  search.looked_at.emplace_back(string_file_name);
  search.found = console::name_exists(string_file_name);
  if (search.found) return search;
  for (const std::string& candidate : console::installed_file_candidates(string_file_name)) {
    search.looked_at.push_back(candidate);
    search.found = console::name_exists(candidate.c_str());
    if (search.found) break;
  }
  return search;
}

std::string locate_string_file() { return search_string_file().file_name(); }

}  // namespace strings
