// The real platform: standard input and output, the terminal, the clock and
// the file system.
#ifndef CULTURE_CONSOLE_POSIX_PLATFORM_H_
#define CULTURE_CONSOLE_POSIX_PLATFORM_H_

#include <memory>

#include "console/buffered_input.h"
#include "console/console.h"
#include "console/native_platform.h"

namespace console {

class PosixPlatform : public Platform {
 public:
  // Makes sure descriptors 0 to 2 are open, so that no file the program
  // opens can take the place of standard output, and ignores SIGPIPE so
  // that a reader that goes away early only makes writes fail (unless
  // broken_pipe says otherwise).  A terminal on standard input is taken in
  // charge (see terminal.h) until the platform goes.  With Keyboard::none,
  // a standard output that was closed at start makes every write to the
  // screen fail.
  explicit PosixPlatform(Keyboard keyboard = Keyboard::keys,
                         BrokenPipe broken_pipe = BrokenPipe::fails_write);
  ~PosixPlatform() override;

  OutputFile& screen() override;
  int wait_for_key() override;
  void wait_for_line() override;
  std::int64_t clock_seconds() override;
  std::unique_ptr<InputFile> open_input(const char* name) override;
  std::unique_ptr<OutputFile> create_output(const char* name, const FileIdentity& keep) override;
  bool name_exists(const char* name) override;
  bool is_directory(const char* name) override;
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
  std::unique_ptr<OutputFile> screen_;
  bool input_is_terminal_;
  // Standard input's bytes: for every wait when it is no terminal, and
  // for the wait for Enter when it is.
  std::unique_ptr<BufferedInput> bytes_;
  // Why the last open_input, or the last step of the file it opened,
  // failed: an errno value, or not a regular file; 0 when neither did.
  int input_failure_ = 0;
  // Why the last create_output failed: the errno, or -1 for the file to
  // keep.
  int output_failure_ = 0;
  // Looked for at the first prompt.
  bool prompt_terminal_known_ = false;
  std::unique_ptr<OutputFile> prompt_terminal_;
};

}  // namespace console

#endif  // CULTURE_CONSOLE_POSIX_PLATFORM_H_
