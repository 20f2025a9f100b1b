// The console layer: the only code that touches the terminal, the clock and
// process-level I/O.  A program's main makes its Platform and hands it to
// the program's own room, which hands each step the seam it needs
// (console/seams.h).  There is no platform but the ones handed.
#ifndef CULTURE_CONSOLE_CONSOLE_H_
#define CULTURE_CONSOLE_CONSOLE_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/seams.h"

namespace console {

// A whole system: every seam at once, as a program's main holds it.
class Platform : public Terminal, public Files, public Clock, public Process {};

// The waits of a run handed its terminal: the screen, and the terminal
// that shows the prompts when the screen output goes elsewhere, are
// flushed first so that the prompt is visible.
int wait_for_key(Terminal& terminal);
void wait_for_line(Terminal& terminal);

}  // namespace console

#endif  // CULTURE_CONSOLE_CONSOLE_H_
