// Replacing a file whole on Windows: the platform's begin_replacement.
#ifndef CULTURE_CONSOLE_WINDOWS_REPLACEMENT_H_
#define CULTURE_CONSOLE_WINDOWS_REPLACEMENT_H_

#include "console/console.h"

namespace console {

Replacement begin_windows_replacement(const char* name);

}  // namespace console

#endif  // CULTURE_CONSOLE_WINDOWS_REPLACEMENT_H_
