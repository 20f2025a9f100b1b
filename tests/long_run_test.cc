// Long runs in process, against the plain reference: the lookup's index and
// the output's prepared lines give every byte the reference gives.
#include <gtest/gtest.h>

#include "long_runs.h"
#include "test_support.h"

namespace test_support {
namespace {

class LongRunTest : public PlatformTest, public testing::WithParamInterface<LongRun> {};

TEST_P(LongRunTest, SameBytesAsTheReference) {
  const ReferenceRun& reference = GetParam().run;
  const std::string expected = reference_output(reference);
  set_string_file(reference.string_file);
  platform.clock = reference.seed;
  platform.input = reference.keys();
  ASSERT_EQ(run(reference.arguments("report.txt")), 0);
  const std::string& got =
      reference.report ? platform.written["report.txt"] : platform.screen_bytes;
  EXPECT_TRUE(same_bytes(got, expected));
  if (reference.report) {
    EXPECT_EQ(platform.screen_bytes, "");
  }
}

INSTANTIATE_TEST_SUITE_P(Reference, LongRunTest, testing::ValuesIn(long_runs()), long_run_name);

}  // namespace
}  // namespace test_support
