// The output channels: the screen and the report file.
#ifndef CULTURE_STRINGS_OUTPUT_H_
#define CULTURE_STRINGS_OUTPUT_H_

#include <string_view>

namespace strings {

// The text that opens and closes every culture: one line feed, which with
// the line break of its own output line makes two.  culture-worlds lays a
// culture out the same way.
inline constexpr char culture_separator[] = "\n";

// Writes text and a line break to the screen unless the run is silent, and
// the same bytes to the report file while one is open; every LF goes out as
// CR LF.  Reads the Run settings anew at every call.
void print_line(const char* text);

// The same for a line whose bytes are ready, as PreparedLines makes them:
// they go out unchanged, to the same channels under the same settings.
void print_prepared(std::string_view bytes);

// Closes the report file, if one is open; nothing reaches it afterwards.
void close_report_file();

// While one lives, the lines printed are the texts of a prompt: they are
// also shown on the terminal that the next wait reads from, when the
// screen output goes elsewhere (a file or a pipe), so that the user sees
// what the program waits for.  The screen and the report file get what
// they always get.
class PromptLines {
 public:
  PromptLines();
  ~PromptLines();
  PromptLines(const PromptLines&) = delete;
  PromptLines& operator=(const PromptLines&) = delete;
};

}  // namespace strings

#endif  // CULTURE_STRINGS_OUTPUT_H_
