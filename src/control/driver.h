// One whole run of the program, over the platform it is handed.
#ifndef CULTURE_CONTROL_DRIVER_H_
#define CULTURE_CONTROL_DRIVER_H_

#include "console/console.h"

namespace control {

// Seeds the dice from the clock, loads the string file, acts on the
// options, and writes batches of cultures until the user declines another
// (or a single batch when a report file is open), over a CultureRun of its
// own.  The exit status is 1 when the string file did not load, when a
// report file asked for could not be created, or when a write to the
// screen or the report file failed (but for a reader that went away);
// otherwise 0.
int run_culture(console::Platform& platform, int argc, const char* const* argv);

}  // namespace control

#endif  // CULTURE_CONTROL_DRIVER_H_
