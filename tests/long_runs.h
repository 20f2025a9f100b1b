// The table of long runs that the program's bytes are checked against the
// plain reference for, in process and as the built executable.
#ifndef CULTURE_TESTS_LONG_RUNS_H_
#define CULTURE_TESTS_LONG_RUNS_H_

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "pieces.h"
#include "reference_run.h"

namespace test_support {

struct LongRun {
  std::string name;  // the test's name
  std::string file;  // a long_run_file name
  ReferenceRun run;
};

// A failing test names its run instead of dumping its bytes.
inline void PrintTo(const LongRun& long_run, std::ostream* out) { *out << long_run.name; }

// Several seeds, up to 30,000 cultures, batches answered with y, fixed and
// rolled profiles, on every long_run_file.
std::vector<LongRun> long_runs();

// Equal bytes, or where the first difference is, instead of two strings
// of megabytes; the pieces on either side need not line up.
testing::AssertionResult same_bytes(const Pieces& got, const Pieces& expected);
testing::AssertionResult same_bytes(const std::string& got, const std::string& expected);

// The bytes of a file, read a piece at a time (none when it cannot be
// read), of a string that outlives the pieces, and of the reference run.
Pieces file_pieces(const std::string& path);
Pieces string_pieces(const std::string& bytes);
Pieces reference_pieces(const ReferenceRun& run);

inline std::string long_run_name(const testing::TestParamInfo<LongRun>& info) {
  return info.param.name;
}

}  // namespace test_support

#endif  // CULTURE_TESTS_LONG_RUNS_H_
