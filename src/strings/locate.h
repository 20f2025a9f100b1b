// Finding the string file: the current directory's, or an installed copy.
#ifndef CULTURE_STRINGS_LOCATE_H_
#define CULTURE_STRINGS_LOCATE_H_

#include <string>

namespace strings {

// The name of the string file, looked for in the current directory first.
inline constexpr char string_file_name[] = "culture.str";

// The string file that a run loads: the one in the current directory when
// that directory has an entry of its name at all, whether or not it can be
// read, so that a file there is never passed over; otherwise the first
// installed copy that exists; failing both, the name in the current
// directory, which then fails to load as a missing file does.
std::string locate_string_file();

}  // namespace strings

#endif  // CULTURE_STRINGS_LOCATE_H_
