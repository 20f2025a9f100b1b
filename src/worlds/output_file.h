// --output: the document goes to a new file beside the one named, which
// takes that name only once every byte is written and on disk, so that a
// run that fails leaves an existing file as it was and no file behind.
// What the platform will not replace is refused with a message naming it.
#ifndef CULTURE_WORLDS_OUTPUT_FILE_H_
#define CULTURE_WORLDS_OUTPUT_FILE_H_

#include <memory>
#include <string>

#include "console/seams.h"
#include "engine/result.h"

namespace worlds {

// Why a file that the run names in a folder is not written: refused for
// what its name holds, which leaves the rest of the folder to be written,
// or a failure of the system (no new file, a write or rename that failed).
struct FolderFileProblem {
  std::string message;
  bool refused = false;
};

class ReplacingOutput {
 public:
  // Begins writing name; a failure is the message that says what stops it.
  engine::Result<void> begin(console::Files& files, const std::string& name);
  // Begins writing a file that the run names inside a folder: a link or
  // anything but a regular file of one name is refused, and the failure's
  // message names the file as the folder holds it.
  engine::Result<void, FolderFileProblem> begin_in_folder(console::Files& files,
                                                          const std::string& name);
  console::OutputFile& file() { return replacing_->output(); }
  // The regular file that the output replaces, if any.
  console::FileIdentity replaced() const { return replacing_->replaced(); }
  // Writes out what is buffered and gives the new file the name; a failure
  // is the message that says what failed.  On failure the new file is gone.
  engine::Result<void> commit();

 private:
  std::string name_;
  std::unique_ptr<console::ReplacingFile> replacing_;
};

// The message for a replacement of name that failed.
std::string replace_failure_message(const std::string& name,
                                    const console::ReplaceFailure& failure);
// The same for a file in a folder, named as the folder holds it.
FolderFileProblem folder_file_problem(const std::string& name,
                                      const console::ReplaceFailure& failure);

}  // namespace worlds

#endif  // CULTURE_WORLDS_OUTPUT_FILE_H_
