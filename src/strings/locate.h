// Finding the string file, the current directory's or an installed copy,
// and loading it, through the files a program is handed.
#ifndef CULTURE_STRINGS_LOCATE_H_
#define CULTURE_STRINGS_LOCATE_H_

#include <string>
#include <vector>

#include "console/seams.h"

namespace strings {

class StringFile;

// The name of the string file, looked for in the current directory first.
inline constexpr char string_file_name[] = "culture.str";

// Where a run looked for its string file.
struct StringFileSearch {
  // The names looked at, in order; when one was found, it is the last.
  std::vector<std::string> looked_at;
  bool found = false;

  // The name to load: the one found, or else the name in the current
  // directory, which then fails to load as a missing file does.
  std::string file_name() const { return found ? looked_at.back() : string_file_name; }
};

// Looks for the string file that a run loads: the one in the current
// directory when that directory has an entry of its name at all, whether
// or not it can be read, so that a file there is never passed over;
// otherwise the first installed copy that exists.  The installed places
// are only asked for when the current directory has none.
StringFileSearch search_string_file(console::Files& files);

// search_string_file(files).file_name().
std::string locate_string_file(console::Files& files);

// Looks for the string file through files, reads it and makes it file, in
// place of whatever file held before.  True when it yielded at least one
// line (file.loaded()).
bool load_string_file(StringFile& file, console::Files& files);

}  // namespace strings

#endif  // CULTURE_STRINGS_LOCATE_H_
