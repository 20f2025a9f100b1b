// Parts of file names made from text, that every system accepts.
#ifndef CULTURE_DOCUMENTS_FILE_NAMES_H_
#define CULTURE_DOCUMENTS_FILE_NAMES_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace documents {

// The words of text as a part of a file name: its ASCII letters, in lower
// case, and digits, each run of other bytes one hyphen, none at either end,
// cut at a hyphen to at most max_bytes.  Empty when text has no letter or
// digit.  Whole names need more than this part alone (a reserved Windows
// name such as "con" is one).
std::string file_name_words(std::string_view text, std::size_t max_bytes);

// name inside folder, with one separator between them: a '/' unless the
// folder ends in one of the system's separators (on POSIX systems only
// '/', so that a folder whose name ends in a backslash still holds name).
std::string name_in_folder(std::string_view folder, std::string_view name,
                           std::string_view separators);

}  // namespace documents

#endif  // CULTURE_DOCUMENTS_FILE_NAMES_H_
