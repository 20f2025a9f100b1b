// The names of the aspects, as the loaded string file gives them: the
// program knows only their codes.
#ifndef CULTURE_WORLDS_ASPECT_NAMES_H_
#define CULTURE_WORLDS_ASPECT_NAMES_H_

#include <cstddef>
#include <string>

namespace worlds {

// The name of aspect index (as strings::aspect_keys orders them): the label
// before the colon that begins its texts, "Contact" for "Contact: Sealed
// away.", the one most of its keys' first texts carry; else the name beside
// its code at the start of a help topic's line, as in "ic    Contact  2d6";
// else its code.
std::string aspect_name(std::size_t index);

}  // namespace worlds

#endif  // CULTURE_WORLDS_ASPECT_NAMES_H_
