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

// The comparison in pieces finds the first difference wherever the pieces
// of either side end, and tells a side that is shorter or longer.
TEST(SameBytesTest, FirstDifferenceWhereverThePiecesEnd) {
  const std::string expected(3 * (std::size_t{1} << 16) + 5, 'x');
  auto in_sevens = [](const std::string& bytes) -> Pieces {
    return [&bytes, at = std::size_t{0}](std::string& piece) mutable {
      piece.assign(bytes, std::min(at, bytes.size()), 7);
      at += piece.size();
      return !piece.empty();
    };
  };
  EXPECT_TRUE(same_bytes(in_sevens(expected), string_pieces(expected)));
  for (std::size_t at :
       {std::size_t{0}, std::size_t{65535}, std::size_t{65536}, expected.size() - 1}) {
    std::string got = expected;
    got[at] = 'y';
    EXPECT_EQ(same_bytes(in_sevens(got), string_pieces(expected)).message(),
              std::to_string(got.size()) + " bytes against " + std::to_string(got.size()) +
                  " expected, the first difference at byte " + std::to_string(at));
  }
  const std::string shorter = expected.substr(0, 70000);
  EXPECT_EQ(same_bytes(in_sevens(shorter), string_pieces(expected)).message(),
            "70000 bytes against " + std::to_string(expected.size()) +
                " expected, the first difference at byte 70000");
  EXPECT_EQ(same_bytes(string_pieces(expected), in_sevens(shorter)).message(),
            std::to_string(expected.size()) +
                " bytes against 70000 expected, the first difference at byte 70000");
}

}  // namespace
}  // namespace test_support
