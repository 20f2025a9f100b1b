// The seams of the console layer: the files a program reads and writes
// as values, and the platform split by use (terminal, files, clock,
// process), so that each step is handed only the part it needs and a test
// double or the page implements only what it serves.  The one header of
// the console layer that the rooms below the programs' own may include.
#ifndef CULTURE_CONSOLE_SEAMS_H_
#define CULTURE_CONSOLE_SEAMS_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/result.h"

namespace console {

// What tells one file from another whatever name it is reached by: the
// device and file number on POSIX systems, the volume and file index on
// Windows.  Equal identities that are known name the same file.
struct FileIdentity {
  bool known = false;
  std::uint64_t volume = 0;
  std::uint64_t file = 0;

  bool same_file(const FileIdentity& other) const {
    return known && other.known && volume == other.volume && file == other.file;
  }
};

// A file opened for reading its raw bytes.  Each step reports failure on its
// own so that the loader can tell them apart, and the file tells why.
class InputFile {
 public:
  virtual ~InputFile() = default;
  virtual bool seek_end() = 0;
  // The current position, or -1 when it cannot be told.
  virtual std::int64_t tell() = 0;
  virtual bool seek_start() = 0;
  // Reads until size bytes or end of file; returns the count, -1 on error.
  virtual std::int64_t read(char* buffer, std::size_t size) = 0;
  virtual bool close() = 0;
  virtual FileIdentity identity() = 0;
  // Why the step that failed last failed, in the system's own words; empty
  // when no reason is known.  The file, not the platform, keeps it, as an
  // OutputFile does, so that it answers for this file's steps alone.
  virtual std::string failure_reason() const { return {}; }
};

// Lists read from anything readable: a temporary file that holds the
// bytes of an input that cannot be read twice (a pipe, a FIFO), so that
// every later reading sees what the first one saw.  It has no name, or
// loses it as soon as it is made, so nothing is left behind however the
// run ends.
class SpoolFile : public InputFile {
 public:
  // Appends the bytes; false when they could not all be written.
  virtual bool write(const char* data, std::size_t size) = 0;
};

// A byte sink: the screen or a report file.  A failed write stops the
// writes that follow and is kept, for the program to ask about at its end.
class OutputFile {
 public:
  virtual ~OutputFile() = default;
  // Takes the size bytes at data.  An empty view is always fine and
  // writes nothing, whatever data is: a null pointer with size 0 is what
  // an empty std::string_view may hold.
  virtual void write(const char* data, std::size_t size) = 0;
  virtual void flush() = 0;
  // True once a write has failed: the programs that must not leave a file
  // cut short behind ask before they keep it, and culture asks at its end.
  virtual bool failed() const { return false; }
  // True when the write that failed found no reader: a pipe whose reader
  // has gone, as in "culture | head", which wants no more bytes rather than
  // being a fault.
  virtual bool reader_gone() const { return false; }
  // Why the write that failed failed, in the system's own words; empty
  // when no reason is known.
  virtual std::string failure_reason() const { return {}; }
  // Writes out what is held and closes the file, telling whether every
  // byte reached it: a file system may report a lost write only at the
  // close.  Nothing is written after it.
  virtual bool finish() {
    flush();
    return !failed();
  }
};

// Why create_output or create_new_output gave no file, or replace_file or
// remove_file failed.
struct OutputFailure {
  // The name reaches the file that was to be kept.
  bool kept_file = false;
  // Otherwise the system's own words; empty when no reason is known.
  std::string reason;
};

// ---- A file replaced whole, for culture-worlds --output ----

// What stops a replacement, or one of its steps.
enum class ReplaceProblem {
  folder,         // the name is a folder's
  other_names,    // the file has other names (hard links), which replacing would split
  dangling_link,  // a symbolic link to no file; detail is the link's text
  not_writable,   // the file may not be written, or cannot be looked at
  no_new_file,    // no new file can be made beside it
  not_written,    // a write, the sync or the close failed
  not_renamed,    // the new file could not take the name
  link,           // a symbolic link, where only a file of the program's own is replaced
  not_regular,    // a device, FIFO or socket there
};

struct ReplaceFailure {
  ReplaceProblem problem = ReplaceProblem::not_written;
  // The system's own words, or the link's text for a dangling link.
  std::string detail;
  std::uint64_t other_names = 0;
};

// A replacement whose new file was not written whole, in the words of the
// output that failed.
inline engine::Failure<ReplaceFailure> not_written(const OutputFile& output) {
  return {{ReplaceProblem::not_written, output.failure_reason(), 0}};
}

// Output that reaches its name only at commit.  A regular file, or a name
// without a file, is written as a new file with a name of its own beside
// the file that links lead to; at commit the new file is put on disk and
// takes the name, with the permission bits of the file it replaces and its
// owner and group where the process may set them.  Until then the new file
// is removed if the run ends by a signal (SIGINT, SIGTERM, SIGHUP, SIGPIPE)
// or the object goes.  Anything else (a device, a FIFO) is written in
// place, as a shell's redirection writes it.
class ReplacingFile {
 public:
  virtual ~ReplacingFile() = default;
  virtual OutputFile& output() = 0;
  virtual engine::Result<void, ReplaceFailure> commit() = 0;
  // The regular file that is replaced; unknown for a new name or a file
  // written in place.
  virtual FileIdentity replaced() const = 0;
};

// What the steps that open or make a file give: the file, or why there is
// none.  An input's error is the system's own words, or "not a regular
// file"; empty when no reason is known.
using OpenedInput = engine::Result<std::unique_ptr<InputFile>>;
using OpenedSpool = engine::Result<std::unique_ptr<SpoolFile>>;
using OpenedOutput = engine::Result<std::unique_ptr<OutputFile>, OutputFailure>;
using FileChange = engine::Result<void, OutputFailure>;
using Replacement = engine::Result<std::unique_ptr<ReplacingFile>, ReplaceFailure>;

// The screen and the waits for keys.
class Terminal {
 public:
  virtual ~Terminal() = default;
  virtual OutputFile& screen() = 0;
  // One key, without echo and without Enter; its code from 0 to 255.
  virtual int wait_for_key() = 0;
  // One character of ordinary buffered input, discarded.
  virtual void wait_for_line() = 0;
  // The terminal that the waits read from, when standard output goes
  // elsewhere (a file or a pipe): prompts are shown there too, so that the
  // user sees what the program waits for.  Null when standard output is
  // that terminal, or when the waits read no terminal.
  virtual OutputFile* prompt_terminal() { return nullptr; }
};

// One name in a folder, of the kind its own entry is: a link is other,
// wherever it leads.
struct FolderEntry {
  enum class Kind { regular, folder, other };
  std::string name;
  Kind kind = Kind::other;
};

// Files by name.
class Files {
 public:
  virtual ~Files() = default;
  // Opens a regular file for reading.
  virtual OpenedInput open_input(const char* name) = 0;
  // Creates or empties a file for writing; fails, without touching it,
  // when the file is the one that keep names.
  virtual OpenedOutput create_output(const char* name, const FileIdentity& keep) = 0;
  // True when the name has a directory entry of any kind, even one that
  // cannot be opened (a dangling link, a file without read permission).
  virtual bool name_exists(const char* name) = 0;
  // True when the name reaches a folder, through links too.
  virtual bool is_directory(const char* name) = 0;
  // Where else a file of this name is looked for when the current directory
  // has none, as full names in the order they are tried.
  virtual std::vector<std::string> installed_file_candidates(const char* file_name) = 0;
  // Creates a file that does not exist yet; fails when the name is taken or
  // the file cannot be created.
  virtual OpenedOutput create_new_output(const char* name) = 0;
  // Gives the file from the name to, in one step, replacing any file that
  // had that name; a failure leaves both as they were.
  virtual FileChange replace_file(const char* from, const char* to) = 0;
  virtual FileChange remove_file(const char* name) = 0;
  // Begins writing the named file whole (see ReplacingFile).
  virtual Replacement begin_replacement(const char* name) = 0;
  // A file that the program names itself inside a folder, so that nothing
  // there reaches outside it: begins writing it whole as begin_replacement
  // does, but refuses, never follows or writes in place, a symbolic link
  // (on Windows any reparse point) and anything but a regular file.
  virtual Replacement begin_own_replacement(const char* name) = 0;
  // Opens such a file for reading, as open_input does, but never through
  // a symbolic link or reparse point.
  virtual OpenedInput open_own_input(const char* name) = 0;
  // Lists read from anything readable.  Opens a file of any kind but a
  // directory: a regular file, a FIFO (waiting for its writer, as a read
  // would) or a device.
  virtual OpenedInput open_readable(const char* name) = 0;
  // A new, empty SpoolFile in the folder for temporary files.
  virtual OpenedSpool create_spool() = 0;
  // The names in a folder that the program names itself, but "." and
  // "..", in no set order; none when it is a link, or cannot be read.  A
  // platform that keeps no folders of notes lists none.
  virtual std::vector<FolderEntry> own_folder_entries(const char* /*name*/) { return {}; }
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::int64_t clock_seconds() = 0;
};

// What the process was started with: its environment, standard input and
// standard error.
class Process {
 public:
  virtual ~Process() = default;
  // The value of an environment variable, or nothing when it is unset.
  virtual std::optional<std::string> environment(const char* name) = 0;
  // Writes a diagnostic line to standard error; the line break is added.
  virtual void write_error(std::string_view line) = 0;
  // Standard input as a file that is read from where it stands to its end;
  // it cannot be sought.  Only programs that take no keys read it so.
  virtual OpenedInput open_standard_input() = 0;
  // True when standard input is a terminal (a console on Windows), which
  // a program that reads it to its end would wait on in silence.
  virtual bool standard_input_is_terminal() = 0;
  // What standard input reads, when it is a file.
  virtual FileIdentity standard_input_identity() = 0;
};

// Writes text and then a line break, every LF going out as CR LF.
void write_line_crlf(OutputFile& out, std::string_view text);

// What separates a folder from a name inside it on the system built for:
// the slash, and on Windows the backslash too, which on POSIX systems is
// a byte of a name like any other.
std::string_view folder_separators();

}  // namespace console

#endif  // CULTURE_CONSOLE_SEAMS_H_
