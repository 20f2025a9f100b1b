// Long runs of the built executable, against the plain reference: what the
// program writes through its real output files, on this processor's fast
// paths, is every byte the reference gives.
#include <gtest/gtest.h>

#include "long_runs.h"
#include "process.h"

namespace test_support {
namespace {

class LongRunBinaryTest : public testing::TestWithParam<LongRun> {};

TEST_P(LongRunBinaryTest, SameBytesAsTheReference) {
  const ReferenceRun& reference = GetParam().run;
  TempDir dir;
  dir.write("culture.str", reference.string_file);
  Launch launch(reference.arguments("report.txt"), reference.keys());
  launch.environment = {{"CULTURE_SEED", std::to_string(reference.seed)}};
  launch.timeout_seconds = 120;
  Outcome outcome = run_culture_binary(dir.path(), launch);
  ASSERT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err, "");
  // A report of tens of megabytes is never held whole: it is read, and the
  // reference made, a piece at a time.
  Pieces got = reference.report ? file_pieces(dir.file("report.txt")) : string_pieces(outcome.out);
  EXPECT_TRUE(same_bytes(got, reference_pieces(reference)));
  if (reference.report) {
    EXPECT_EQ(outcome.out, "");
  }
}

INSTANTIATE_TEST_SUITE_P(Reference, LongRunBinaryTest, testing::ValuesIn(long_runs()),
                         long_run_name);

}  // namespace
}  // namespace test_support
