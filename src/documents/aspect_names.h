// The names of the aspects, as the loaded string file gives them: the
// program knows only their codes.
#ifndef CULTURE_DOCUMENTS_ASPECT_NAMES_H_
#define CULTURE_DOCUMENTS_ASPECT_NAMES_H_

#include <cstddef>
#include <string>

#include "strings/entries.h"

namespace documents {

// The name in file of aspect index, a row of strings::aspect_keys: the label
// before the colon that begins its texts, "Contact" for "Contact: Sealed
// away.", the one most of its keys' first texts carry; else the name beside
// its code at the start of a help topic's line, as in "ic    Contact  2d6";
// else its code.
std::string aspect_name(const strings::StringFile& file, std::size_t index);

}  // namespace documents

#endif  // CULTURE_DOCUMENTS_ASPECT_NAMES_H_
