/*
 * Builds the table that both long-run suites take their parameters from, and compares the bytes
 * they get. Two helpers turn a seed, a culture count and an optional profile into a run that goes
 * to a report file or to the screen. The string file's bytes are filled in for the whole table at
 * the end.
 */
#include "long_runs.h"

#include <algorithm>

namespace test_support {
namespace {

// An empty profile string still counts as a fixed profile; only leaving the argument out gives no
// profile.
LongRun report(std::string name, std::string file, std::uint16_t seed, int cultures,
               std::optional<std::string> profile = {}) {
  ReferenceRun run;
  run.seed = seed;
  run.cultures = cultures;
  run.profile = std::move(profile);
  run.report = true;
  return {std::move(name), std::move(file), run};
}

LongRun screen(std::string name, std::string file, std::uint16_t seed, int cultures, int batches,
               std::optional<std::string> profile = {}) {
  LongRun long_run = report(std::move(name), std::move(file), seed, cultures, std::move(profile));
  long_run.run.report = false;
  long_run.run.batches = batches;
  return long_run;
}

}  // namespace

// Names become gtest parameter names, so they must be unique and hold only letters and digits.
std::vector<LongRun> long_runs() {
  std::vector<LongRun> runs = {
      report("ShippedSeed1Report30000", "shipped", 1, 30000),
      report("ShippedSeed0FixedProfileReport30000", "shipped", 0, 30000, "C73A957-C"),
      report("ShippedSeed65535EmptyFixedProfileReport2000", "shipped", 65535, 2000, ""),
      screen("ShippedSeed4242ThreeBatchesOf1000", "shipped", 4242, 1000, 3),
      report("EchoSeed31337Report30000", "echo", 31337, 30000),
      screen("EchoSeed7FixedProfileTwoBatchesOf500", "echo", 7, 500, 2, "A9979A9-D"),
      report("OddSeed7Report10000", "odd", 7, 10000),
      report("OddSeed99FixedProfileReport3000", "odd", 99, 3000, "X2295"),
      screen("OddSeed12345FourBatchesOf300", "odd", 12345, 300, 4),
      report("SparseSeed123Report10000", "sparse", 123, 10000),
      screen("SparseSeed2FixedProfileTwoBatchesOf200", "sparse", 2, 200, 2, "B7279BC-F"),
  };
  for (LongRun& long_run : runs) long_run.run.string_file = long_run_file(long_run.file);
  return runs;
}

testing::AssertionResult same_bytes(const std::string& got, const std::string& expected) {
  auto [at, unused] = std::mismatch(got.begin(), got.end(), expected.begin(), expected.end());
  // The size check catches a got that is a mere prefix: "ab" against "abc" stops at got's end, yet
  // fails, with the difference at byte 2.
  if (at == got.end() && got.size() == expected.size()) return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << got.size() << " bytes against " << expected.size()
         << " expected, the first difference at byte " << (at - got.begin());
}

}  // namespace test_support
