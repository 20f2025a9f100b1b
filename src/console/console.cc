#include "console/console.h"

#include "engine/line_breaks.h"

namespace console {
namespace {

Platform* installed = nullptr;

// The screen, and the terminal that shows the prompts when the screen
// output goes elsewhere, are flushed before every wait so that the prompt
// is visible.
void flush_before_wait(Terminal& terminal) {
  terminal.screen().flush();
  if (OutputFile* prompts = terminal.prompt_terminal()) prompts->flush();
}

}  // namespace

int wait_for_key(Terminal& terminal) {
  flush_before_wait(terminal);
  return terminal.wait_for_key();
}

void wait_for_line(Terminal& terminal) {
  flush_before_wait(terminal);
  terminal.wait_for_line();
}

void install(Platform* platform) { installed = platform; }

Platform& installed_platform() { return *installed; }

OutputFile& screen() { return installed->screen(); }

void flush_screen() { installed->screen().flush(); }

int wait_for_key() { return wait_for_key(*installed); }

void wait_for_line() { wait_for_line(*installed); }

std::int64_t clock_seconds() { return installed->clock_seconds(); }

OpenedInput open_input(const char* name) { return installed->open_input(name); }

OpenedOutput create_output(const char* name, const FileIdentity& keep) {
  return installed->create_output(name, keep);
}

bool name_exists(const char* name) { return installed->name_exists(name); }

bool is_directory(const char* name) { return installed->is_directory(name); }

std::vector<std::string> installed_file_candidates(const char* file_name) {
  return installed->installed_file_candidates(file_name);
}

std::optional<std::string> environment(const char* name) { return installed->environment(name); }

void write_error(std::string_view line) { installed->write_error(line); }

OutputFile* prompt_terminal() { return installed->prompt_terminal(); }
OpenedInput open_standard_input() { return installed->open_standard_input(); }

OpenedOutput create_new_output(const char* name) { return installed->create_new_output(name); }

FileChange replace_file(const char* from, const char* to) {
  return installed->replace_file(from, to);
}

FileChange remove_file(const char* name) { return installed->remove_file(name); }
OpenedInput open_readable(const char* name) { return installed->open_readable(name); }
OpenedSpool create_spool() { return installed->create_spool(); }

bool standard_input_is_terminal() { return installed->standard_input_is_terminal(); }
Replacement begin_replacement(const char* name) { return installed->begin_replacement(name); }

FileIdentity standard_input_identity() { return installed->standard_input_identity(); }
Replacement begin_own_replacement(const char* name) {
  return installed->begin_own_replacement(name);
}
OpenedInput open_own_input(const char* name) { return installed->open_own_input(name); }
std::vector<FolderEntry> own_folder_entries(const char* name) {
  return installed->own_folder_entries(name);
}

void write_line_crlf(OutputFile& out, std::string_view text) {
  engine::put_line(text, [&out](const char* bytes, std::size_t size) { out.write(bytes, size); });
}

}  // namespace console
