// The platform of the system the program was built for.  The build links in
// exactly one definition of make_native_platform: the POSIX one or the
// Windows one.
#ifndef CULTURE_CONSOLE_NATIVE_PLATFORM_H_
#define CULTURE_CONSOLE_NATIVE_PLATFORM_H_

#include <memory>

#include "console/console.h"

namespace console {

std::unique_ptr<Platform> make_native_platform();

}  // namespace console

#endif  // CULTURE_CONSOLE_NATIVE_PLATFORM_H_
