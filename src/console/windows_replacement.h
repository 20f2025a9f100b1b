// Replacing a file whole on Windows: the platform's begin_replacement.
#ifndef CULTURE_CONSOLE_WINDOWS_REPLACEMENT_H_
#define CULTURE_CONSOLE_WINDOWS_REPLACEMENT_H_

#include "console/console.h"

namespace console {

// With own_file, as begin_own_replacement: a reparse point or anything but
// a file on disk is refused.
Replacement begin_windows_replacement(const char* name, bool own_file = false);

}  // namespace console

#endif  // CULTURE_CONSOLE_WINDOWS_REPLACEMENT_H_
