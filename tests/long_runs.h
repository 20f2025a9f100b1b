// The table of long runs that the program's bytes are checked against the
// plain reference for, in process and as the built executable.
#ifndef CULTURE_TESTS_LONG_RUNS_H_
#define CULTURE_TESTS_LONG_RUNS_H_

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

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
// of megabytes.
testing::AssertionResult same_bytes(const std::string& got, const std::string& expected);

inline std::string long_run_name(const testing::TestParamInfo<LongRun>& info) {
  return info.param.name;
}

}  // namespace test_support

#endif  // CULTURE_TESTS_LONG_RUNS_H_
