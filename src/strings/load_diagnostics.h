// What standard error says when the string file does not load.
#ifndef CULTURE_STRINGS_LOAD_DIAGNOSTICS_H_
#define CULTURE_STRINGS_LOAD_DIAGNOSTICS_H_

#include <string>
#include <vector>

#include "strings/entries.h"

namespace strings {

// What culture writes on the screen, between blank lines, when its string
// file does not load: without one there are no entries to print.
inline constexpr char load_failure_message[] = "Error: Cannot load CULTURE.STR text file!";

// One line for each name looked at, in the order of the search, with why
// it gave no string file, and a last line that points to culture-check;
// each begins with the program's name.
std::vector<std::string> load_failure_lines(const strings::StringFileLoad& load,
                                            const std::string& program = "culture");

}  // namespace strings

#endif  // CULTURE_STRINGS_LOAD_DIAGNOSTICS_H_
