// The real platform on Windows: the console, the standard handles, the clock
// and the file system, through the Win32 API.
#ifndef CULTURE_CONSOLE_WINDOWS_PLATFORM_H_
#define CULTURE_CONSOLE_WINDOWS_PLATFORM_H_

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/buffered_input.h"
#include "console/console.h"
#include "console/native_platform.h"

namespace console {

class WindowsPlatform : public Platform {
 public:
  // Takes the standard handles as they are at construction, and installs
  // the handler that puts the console mode back when the program is ended
  // from outside (Ctrl-Break, closing the window, logoff, shutdown).
  explicit WindowsPlatform(Keyboard keyboard = Keyboard::keys);
  ~WindowsPlatform() override;

  OutputFile& screen() override;
  int wait_for_key() override;
  void wait_for_line() override;
  std::int64_t clock_seconds() override;
  std::unique_ptr<InputFile> open_input(const char* name) override;
  std::unique_ptr<OutputFile> create_output(const char* name, const FileIdentity& keep) override;
  bool name_exists(const char* name) override;
  bool is_directory(const char* name) override;
  // %APPDATA%\culture\, then the folder that holds the program, so that an
  // unpacked zip works from any folder and from a shortcut.
  std::vector<std::string> installed_file_candidates(const char* file_name) override;
  std::optional<std::string> environment(const char* name) override;
  void write_error(std::string_view line) override;
  std::string input_failure_reason() override;
  OutputFailure output_failure() override;
  OutputFile* prompt_terminal() override;
  std::unique_ptr<InputFile> open_standard_input() override;
  std::unique_ptr<OutputFile> create_new_output(const char* name) override;
  bool replace_file(const char* from, const char* to) override;
  bool remove_file(const char* name) override;
  bool standard_input_is_terminal() override;
  Replacement begin_replacement(const char* name) override;
  FileIdentity standard_input_identity() override;
  std::unique_ptr<InputFile> open_readable(const char* name) override;
  std::unique_ptr<SpoolFile> create_spool() override;

 private:
  // A handle for reading name, or INVALID_HANDLE_VALUE with the reason in
  // input_failure_.
  void* open_for_reading(const char* name);

  std::unique_ptr<OutputFile> screen_;
  void* errors_;
  // Standard input: a console, a byte stream (file, pipe, NUL), or none.
  void* input_;
  bool input_is_console_;
  // The console's mode is guarded only for a program that reads keys.
  bool guards_console_;
  // Standard input's bytes, when it is no console.
  std::unique_ptr<BufferedInput> bytes_;
  // Why the last open_input failed: a system error code, or a name that
  // is no ordinary disk file.
  unsigned long input_failure_ = 0;
  bool input_not_ordinary_ = false;
  // Why the last create_output failed: a system error code, or the file
  // to keep.
  unsigned long output_failure_ = 0;
  bool output_kept_file_ = false;
  bool screen_is_console_ = false;
  // Looked for at the first prompt.
  bool prompt_console_known_ = false;
  std::unique_ptr<OutputFile> prompt_console_;
};

}  // namespace console

#endif  // CULTURE_CONSOLE_WINDOWS_PLATFORM_H_
