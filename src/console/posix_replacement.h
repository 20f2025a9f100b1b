// Replacing a file whole on POSIX systems: the platform's
// begin_replacement, and the pieces its tests reach.
#ifndef CULTURE_CONSOLE_POSIX_REPLACEMENT_H_
#define CULTURE_CONSOLE_POSIX_REPLACEMENT_H_

#include <sys/types.h>

#include <string>

#include "console/console.h"

namespace console {

Replacement begin_posix_replacement(const char* name);
// The file that the program names itself in a folder: a link or anything
// but a regular file is refused, and the new file takes the name itself.
Replacement begin_posix_own_replacement(const char* name);

// The part of a temporary file's name after ".cw-": ten letters and digits
// from the system's random source.
std::string random_name_part();

struct TemporaryFile {
  int fd = -1;  // -1 when it could not be made; error then says why
  std::string path;
  int error = 0;
};

// Creates a file that did not exist, named ".cw-" and name_part() in
// folder (empty for the current folder, else ending in '/'), taking fresh
// names while a name is taken, so that files left by earlier runs never
// stop a run.  Call with the removal signals held: the file is registered
// for removal on a signal as it is made.
using NamePart = std::string (*)();
TemporaryFile create_temporary(const std::string& folder, mode_t mode,
                               NamePart name_part = random_name_part);

}  // namespace console

#endif  // CULTURE_CONSOLE_POSIX_REPLACEMENT_H_
