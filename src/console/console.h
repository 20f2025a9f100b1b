// The console layer: the only code that touches the terminal, the clock and
// process-level I/O.  A program's main makes its Platform and hands it to
// the program's own room, which hands each step the seam it needs
// (console/seams.h).  The free functions below forward to the Platform
// installed instead, for culture-worlds' room and the diagnostics of the
// lists, which do not take it handed yet.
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

// Installs the platform that every call below goes to.  The caller keeps
// ownership and must keep it alive while the program runs.
void install(Platform* platform);
// The platform installed, for a program's own room to hand its seams to
// the steps that need them.
Platform& installed_platform();

OutputFile& screen();
void flush_screen();
int wait_for_key();
void wait_for_line();
std::int64_t clock_seconds();
OpenedInput open_input(const char* name);
OpenedOutput create_output(const char* name, const FileIdentity& keep = {});
bool name_exists(const char* name);
bool is_directory(const char* name);
std::vector<std::string> installed_file_candidates(const char* file_name);
std::optional<std::string> environment(const char* name);
void write_error(std::string_view line);
OutputFile* prompt_terminal();
OpenedInput open_standard_input();
OpenedOutput create_new_output(const char* name);
FileChange replace_file(const char* from, const char* to);
FileChange remove_file(const char* name);
bool standard_input_is_terminal();
Replacement begin_replacement(const char* name);
FileIdentity standard_input_identity();
Replacement begin_own_replacement(const char* name);
OpenedInput open_own_input(const char* name);
std::vector<FolderEntry> own_folder_entries(const char* name);
OpenedInput open_readable(const char* name);
OpenedSpool create_spool();

// The waits of a run handed its terminal: the screen, and the terminal
// that shows the prompts when the screen output goes elsewhere, are
// flushed first so that the prompt is visible.
int wait_for_key(Terminal& terminal);
void wait_for_line(Terminal& terminal);

}  // namespace console

#endif  // CULTURE_CONSOLE_CONSOLE_H_
