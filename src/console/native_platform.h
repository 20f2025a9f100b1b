// The platform of the system the program was built for.  The build links in
// exactly one definition of make_native_platform: the POSIX one or the
// Windows one.
#ifndef CULTURE_CONSOLE_NATIVE_PLATFORM_H_
#define CULTURE_CONSOLE_NATIVE_PLATFORM_H_

#include <memory>

#include "console/console.h"

namespace console {

// Whether the program reads keys.  A program that does takes charge of a
// terminal on standard input for the whole run (echo off, the mode put
// back on every way out); one that does not leaves the terminal alone.
enum class Keyboard { keys, none };

// What a write to a pipe whose reader has gone does: fails, so that the
// program goes on and says so, or ends the program quietly, as cat and
// grep end (on POSIX systems, by SIGPIPE's default action, unless the
// signal was ignored at start).
enum class BrokenPipe { fails_write, ends_program };

std::unique_ptr<Platform> make_native_platform(Keyboard keyboard = Keyboard::keys,
                                               BrokenPipe broken_pipe = BrokenPipe::fails_write);

}  // namespace console

#endif  // CULTURE_CONSOLE_NATIVE_PLATFORM_H_
