// The culture-check command line.
#ifndef CULTURE_CHECK_COMMAND_LINE_H_
#define CULTURE_CHECK_COMMAND_LINE_H_

#include "console/console.h"

namespace check {

// The whole culture-check run: culture-check [FILE], by default the file
// that culture would load; culture-check --help and --version.  The report
// goes to the platform's screen, a wrong command line to its standard
// error.  Returns the exit status.
int run_check(console::Platform& platform, int argc, const char* const* argv);

}  // namespace check

#endif  // CULTURE_CHECK_COMMAND_LINE_H_
