// An in-memory platform: files in a map, scripted keys, a fixed clock and
// captured screen bytes.  Tests and fuzzers drive whole runs with it.
#ifndef CULTURE_TESTS_SUPPORT_MEMORY_PLATFORM_H_
#define CULTURE_TESTS_SUPPORT_MEMORY_PLATFORM_H_

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "console/console.h"

namespace console {

class MemoryPlatform : public Platform {
 public:
  // Steps of reading a file that can be made to fail.
  enum class Step { none, open, seek_end, tell, seek_start, read, close };

  struct Wait {
    bool for_key;              // wait_for_key, otherwise wait_for_line
    std::size_t screen_bytes;  // how much the screen held when it began
  };

  // Input files by name.
  std::map<std::string, std::string> files;
  // Names of folders; a file inside one is named "folder/file".  To
  // begin_replacement, "." and names that end in '/' are folders too.
  std::set<std::string> folders;
  // Other names for files: reading and writing through one reaches the file
  // it names.  A link to a name without a file exists but cannot be opened.
  std::map<std::string, std::string> links;
  // A file whose reading fails at the given step.
  std::map<std::string, Step> failing_step;
  // Names that cannot be created for writing.
  std::set<std::string> uncreatable;
  // What every created file received, by name; a created file is emptied.
  std::map<std::string, std::string> written;
  // Created files whose writes fail, as on a full disk: "No space left on
  // device".
  std::set<std::string> unwritable;
  // Created files that take every write but whose close fails, as a
  // network file system may report a lost write: "Input/output error".
  std::set<std::string> unclosable;
  // Names that replace_file cannot give a file: "Device or resource busy".
  std::set<std::string> unreplaceable;
  // Keys and line input, taken from the front one byte per wait; when they
  // run out, every wait gets 0.
  std::string input;
  std::int64_t clock = 0;
  std::map<std::string, std::string> environment_variables;
  // The folder the build installs its data to; none by default, so that
  // only what a test sets up can be found.
  std::string installed_dir;
  std::string error_bytes;
  // Why an input cannot be opened: a missing file is "No such file or
  // directory"; a failing step of a file says "Input/output error".  Why
  // an output cannot be made: an empty name is "No such file or
  // directory", an uncreatable one "Permission denied", a name taken for
  // create_new_output "File exists".

  // begin_replacement, by the name given: uncreatable names get no new
  // file ("Permission denied"), unwritable and unclosable ones fail at
  // commit as above, and unreplaceable ones cannot take the new file.
  // Files with other names (hard links), and how many.
  std::map<std::string, std::uint64_t> other_names;
  // Files the run may not write: "Permission denied".
  std::set<std::string> read_only;
  // The file standard input reads, by name; none when empty.
  std::string standard_input_file;
  // Lists read from anything readable.  Files that read as FIFOs: only
  // open_readable opens them, and they cannot be sought.
  std::set<std::string> fifos;
  // Files that change: each open after the first gives the next of these
  // bytes, and the last stays.
  std::map<std::string, std::vector<std::string>> next_versions;
  // How many files are open now, and the most that were open at once.
  std::size_t open_files = 0;
  std::size_t most_open_files = 0;
  // When set, create_spool fails: "No space left on device".
  bool spool_fails = false;

  std::string screen_bytes;
  std::vector<Wait> waits;
  // When set, the screen output goes elsewhere than the terminal the waits
  // read from, and what the program shows there lands in
  // prompt_terminal_bytes.
  bool separate_prompt_terminal = false;
  std::string prompt_terminal_bytes;
  // What standard_input_is_terminal says.
  bool input_terminal = false;

  OutputFile& screen() override;
  int wait_for_key() override;
  void wait_for_line() override;
  std::int64_t clock_seconds() override { return clock; }
  OpenedInput open_input(const char* name) override;
  OpenedOutput create_output(const char* name, const FileIdentity& keep) override;
  bool name_exists(const char* name) override;
  bool is_directory(const char* name) override { return folders.contains(name); }
  std::vector<std::string> installed_file_candidates(const char* file_name) override;
  std::optional<std::string> environment(const char* name) override;
  void write_error(std::string_view line) override;
  OutputFile* prompt_terminal() override;
  // Standard input is what remains of input.
  OpenedInput open_standard_input() override;
  OpenedOutput create_new_output(const char* name) override;
  FileChange replace_file(const char* from, const char* to) override;
  FileChange remove_file(const char* name) override;
  bool standard_input_is_terminal() override { return input_terminal; }
  Replacement begin_replacement(const char* name) override;
  FileIdentity standard_input_identity() override;
  // The links are symbolic ones here, and fifos the files that are not
  // regular: both refused.
  Replacement begin_own_replacement(const char* name) override;
  OpenedInput open_own_input(const char* name) override;
  OpenedInput open_readable(const char* name) override;
  OpenedSpool create_spool() override;

 private:
  OpenedInput open_file(const std::string& name, bool any_kind);
  int next_input_byte();
  std::string resolve(const std::string& name) const;
  FileIdentity identity_of(const std::string& name) const;

  std::unique_ptr<OutputFile> screen_;
  std::unique_ptr<OutputFile> prompt_terminal_;
};

}  // namespace console

#endif  // CULTURE_TESTS_SUPPORT_MEMORY_PLATFORM_H_
