// The output channels: the screen and the report file.
#ifndef CULTURE_STRINGS_OUTPUT_H_
#define CULTURE_STRINGS_OUTPUT_H_

#include <memory>

#include "console/console.h"

namespace strings {

// Writes text and a line break to the screen unless the run is silent, and
// the same bytes to the report file while one is open; every LF goes out as
// CR LF.
void print_line(const char* text);

// Makes file the report file; a report file already open is closed first.
void output_open_report(std::unique_ptr<console::OutputFile> file);
void output_close_report();
bool report_open();
// Silences the screen; only takes effect while a report file is open.
void output_set_silent(bool value);
bool output_silent();

// Back to the state of program start, closing any report file.
void output_reset();

}  // namespace strings

#endif  // CULTURE_STRINGS_OUTPUT_H_
