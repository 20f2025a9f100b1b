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
#include "engine/result.h"

namespace console {

// A whole system: every seam at once, as a program's main holds it.
class Platform : public Terminal, public Files, public Clock, public Process {};

// The waits of a run handed its terminal: the screen, and the terminal
// that shows the prompts when the screen output goes elsewhere, are
// flushed first so that the prompt is visible.
int wait_for_key(Terminal& terminal);
void wait_for_line(Terminal& terminal);

// Why read_at_most gave no bytes.
enum class ShortRead { too_long, failed };

// The bytes of file from where it stands to its end, a block at a time:
// too_long as soon as more than most have come, failed when a read fails
// (the file's failure_reason() says why).
engine::Result<std::string, ShortRead> read_at_most(InputFile& file, std::size_t most);

}  // namespace console

#endif  // CULTURE_CONSOLE_CONSOLE_H_
