// culture-check: reports what in a string file keeps the program from
// printing what its author meant.  It reads the file once, with the
// program's own loader, and applies the program's own entry-line rule and
// table of asked-for keys, so it sees exactly what the program sees.
#ifndef CULTURE_FINDINGS_STRING_CHECK_H_
#define CULTURE_FINDINGS_STRING_CHECK_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "console/seams.h"

namespace findings {

// Errors make the check fail: the program would refuse the file, miss a key
// it asks for, or drop or cut what the author wrote.  Warnings do not.
enum class Severity { warning, error };

struct Finding {
  // Where an editor shows the finding: lines counted by their LF, columns
  // in characters, both from 1; both 0 for the file as a whole.
  std::size_t line;
  std::size_t column;
  Severity severity;
  std::string message;
  // How many findings of one kind the line stands for: more than one for
  // the line that counts those left out of the report.
  std::size_t count = 1;

  bool operator==(const Finding&) const = default;
};

struct CheckResult {
  // The file could not be opened or read at all.
  bool unreadable = false;
  std::vector<Finding> findings;
};

// Checks the string file that bytes hold, as the program would load them:
// reads nothing, and touches none of the program's own tables.
CheckResult check_string_bytes(std::string_view bytes);

// Reads the string file of that name through files and checks its bytes,
// or says why it could not be read.
CheckResult check_string_file(console::Files& files, const char* file_name);

// 2 when the file could not be read, 1 when there is an error, 0 otherwise.
int check_exit_status(const CheckResult& result);

}  // namespace findings

#endif  // CULTURE_FINDINGS_STRING_CHECK_H_
