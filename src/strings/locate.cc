#include "strings/locate.h"

#include "console/console.h"

namespace strings {

std::string locate_string_file() {
  if (console::name_exists(string_file_name)) return string_file_name;
  for (const std::string& candidate : console::installed_file_candidates(string_file_name))
    if (console::name_exists(candidate.c_str())) return candidate;
  return string_file_name;
}

}  // namespace strings
