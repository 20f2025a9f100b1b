// The file of a referee's choices that --choices names: read whole once,
// its size checked first, and held against the worlds of the lists.
#ifndef CULTURE_WORLDS_CHOICE_FILE_H_
#define CULTURE_WORLDS_CHOICE_FILE_H_

#include <cstdint>
#include <string>
#include <vector>

#include "console/console.h"
#include "documents/choices.h"
#include "documents/list_reading.h"

namespace worlds {

// A file of choices longer than this is no export of a map's worlds.
inline constexpr std::uint64_t longest_choice_file = 16u << 20;

// Reads the named file into choices; reports each problem on standard
// error as NAME:LINE: and what is wrong.  False when it could not be read
// or holds a problem.  identity, if given, is set to the file's.
bool read_choice_file(console::Platform& platform, const std::string& name,
                      documents::Choices& choices, console::FileIdentity* identity = nullptr);

// Warns, as NAME:LINE, of each world chosen for that no list holds at its
// location with its name, whatever the selection leaves out.  False when
// a list could not be read again, which it reports.
bool warn_of_unlisted_choices(console::Process& process, const std::string& name,
                              const documents::Choices& choices,
                              std::vector<documents::ListFile>& lists);

}  // namespace worlds

#endif  // CULTURE_WORLDS_CHOICE_FILE_H_
