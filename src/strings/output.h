// The output channels: the screen and the report file.
#ifndef CULTURE_STRINGS_OUTPUT_H_
#define CULTURE_STRINGS_OUTPUT_H_

namespace strings {

// Writes text and a line break to the screen unless the run is silent, and
// the same bytes to the report file while one is open; every LF goes out as
// CR LF.  Reads the Run settings anew at every call.
void print_line(const char* text);

// Closes the report file, if one is open; nothing reaches it afterwards.
void close_report_file();

}  // namespace strings

#endif  // CULTURE_STRINGS_OUTPUT_H_
