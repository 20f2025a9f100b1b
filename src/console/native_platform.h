// The platform of the system the program was built for.  The class is
// declared once; the build links in exactly one definition of it, the
// POSIX one (posix_platform.cc) or the Windows one (windows_platform.cc),
// each with the system's state of its own.
#ifndef CULTURE_CONSOLE_NATIVE_PLATFORM_H_
#define CULTURE_CONSOLE_NATIVE_PLATFORM_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"

namespace console {

// Whether the program reads keys.  A program that does takes charge of a
// terminal on standard input for the whole run (echo off, the mode put
// back on every way out); one that does not leaves the terminal alone.
enum class Keyboard { keys, none };

// What a write to a pipe whose reader has gone does: fails, so that the
// program goes on and says so, or ends the program quietly, as cat and
// grep end (on POSIX systems, by SIGPIPE's default action, unless the
// signal was ignored at start).
enum class BrokenPipe { fails_write, ends_program };

// The real platform: standard input and output, the terminal or console,
// the clock, the environment and the file system.
class NativePlatform : public Platform {
 public:
  // Takes the standard streams as they are at construction and a terminal
  // on standard input in charge, until the platform goes.
  //
  // POSIX: makes sure descriptors 0 to 2 are open, so that no file the
  // program opens can take the place of standard output, and ignores
  // SIGPIPE so that a reader that goes away early only makes writes fail
  // (unless broken_pipe says otherwise).  With Keyboard::none, a standard
  // output that was closed at start makes every write to the screen fail.
  //
  // Windows: installs the handler that puts the console mode back when the
  // program is ended from outside (Ctrl-Break, closing the window, logoff,
  // shutdown).  Windows has no SIGPIPE: a reader that goes away makes
  // writes fail whatever broken_pipe asks.
  explicit NativePlatform(Keyboard keyboard = Keyboard::keys,
                          BrokenPipe broken_pipe = BrokenPipe::fails_write);
  ~NativePlatform() override;

  OutputFile& screen() override;
  int wait_for_key() override;
  void wait_for_line() override;
  std::int64_t clock_seconds() override;
  OpenedInput open_input(const char* name) override;
  OpenedOutput create_output(const char* name, const FileIdentity& keep) override;
  bool name_exists(const char* name) override;
  bool is_directory(const char* name) override;
  // POSIX: the XDG data folders, then the installed data folder.  Windows:
  // %APPDATA%\culture\, then the folder that holds the program, so that an
  // unpacked zip works from any folder and from a shortcut.
  std::vector<std::string> installed_file_candidates(const char* file_name) override;
  std::optional<std::string> environment(const char* name) override;
  void write_error(std::string_view line) override;
  OutputFile* prompt_terminal() override;
  OpenedInput open_standard_input() override;
  OpenedOutput create_new_output(const char* name) override;
  FileChange replace_file(const char* from, const char* to) override;
  FileChange remove_file(const char* name) override;
  bool standard_input_is_terminal() override;
  Replacement begin_replacement(const char* name) override;
  FileIdentity standard_input_identity() override;
  Replacement begin_own_replacement(const char* name) override;
  OpenedInput open_own_input(const char* name) override;
  std::vector<FolderEntry> own_folder_entries(const char* name) override;
  OpenedInput open_readable(const char* name) override;
  OpenedSpool create_spool() override;

 private:
  // What the system's own file keeps: its handles, its screen, its
  // standard input's bytes.
  struct State;
  std::unique_ptr<State> state_;
};

inline std::unique_ptr<Platform> make_native_platform(
    Keyboard keyboard = Keyboard::keys, BrokenPipe broken_pipe = BrokenPipe::fails_write) {
  return std::make_unique<NativePlatform>(keyboard, broken_pipe);
}

}  // namespace console

#endif  // CULTURE_CONSOLE_NATIVE_PLATFORM_H_
