// --output: the document goes to a new file beside the one named, which
// takes that name only once every byte is written, so that a run that
// fails leaves an existing file as it was and no file behind.
#ifndef CULTURE_WORLDS_OUTPUT_FILE_H_
#define CULTURE_WORLDS_OUTPUT_FILE_H_

#include <memory>
#include <string>

#include "console/console.h"

namespace worlds {

class ReplacingOutput {
 public:
  // Creates the new file; false, with why in problem, when it cannot.
  bool create(const std::string& name, std::string& problem);
  console::OutputFile& file() { return *file_; }
  // Writes out what is buffered and gives the new file the name; false,
  // with why in problem, when a write or the renaming failed, and then the
  // new file is gone.
  bool commit(std::string& problem);
  // Removes the new file, unless it was committed.
  ~ReplacingOutput();

 private:
  std::string name_;
  std::string temporary_;
  std::unique_ptr<console::OutputFile> file_;
};

}  // namespace worlds

#endif  // CULTURE_WORLDS_OUTPUT_FILE_H_
