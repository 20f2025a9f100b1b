// culture-check: reports what in a string file keeps the program from
// printing what its author meant.  It loads the file with the program's own
// loader and entry rules, so it sees exactly what the program sees.
#ifndef CULTURE_CONTROL_STRING_CHECK_H_
#define CULTURE_CONTROL_STRING_CHECK_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace control {

// Errors make the check fail: the program would refuse the file, miss a key
// it asks for, or drop a line the author wrote.  Warnings do not.
enum class Severity { warning, error };

struct Finding {
  std::size_t line;  // counted as the program counts lines; 0 for the whole file
  Severity severity;
  std::string message;

  bool operator==(const Finding&) const = default;
};

struct CheckResult {
  // The file could not be opened or read at all.
  bool unreadable = false;
  std::vector<Finding> findings;
};

// Checks the string file of that name, read through the installed platform.
// Leaves the entry table empty.
CheckResult check_string_file(const char* file_name);

// 2 when the file could not be read, 1 when there is an error, 0 otherwise.
int check_exit_status(const CheckResult& result);

// One line per finding, "NAME:LINE: SEVERITY: MESSAGE", then a summary
// line; LF line ends.
std::string format_check(std::string_view file_name, const CheckResult& result);

// The whole culture-check run: culture-check [FILE], by default culture.str.
// Writes the report to the screen and returns the exit status.
int run_check(int argc, const char* const* argv);

}  // namespace control

#endif  // CULTURE_CONTROL_STRING_CHECK_H_
