// One run of culture-worlds, over the platform its main hands it.
#ifndef CULTURE_WORLDS_WORLDS_RUN_H_
#define CULTURE_WORLDS_WORLDS_RUN_H_

#include "console/console.h"

namespace worlds {

// Reads the command line, loads the string file, reads and checks every
// list, and writes the document, then warns of the keys that it asked the
// string file for and did not find.  Returns the exit status: 0 on success,
// 1 when the string file (one without entries included), a list or the
// output fails, 2 for a wrong command line.  Nothing goes to the output
// unless every list is good.  Every file, message and wait goes through
// platform.
int run_worlds(console::Platform& platform, int argc, const char* const* argv);

}  // namespace worlds

#endif  // CULTURE_WORLDS_WORLDS_RUN_H_
