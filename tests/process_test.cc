#include "process.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "test_support.h"

namespace {

using test_support::Outcome;
using test_support::TempDir;

// A fork that fails leaves nothing started, nothing signalled and nothing
// waited for: the run reports that it did not start.
TEST(ProcessTest, FailingForkStartsNothing) {
  TempDir dir;
  test_support::set_fork_function([]() -> pid_t {
    errno = EAGAIN;
    return -1;
  });
  Outcome outcome = test_support::run_culture_binary(dir.path(), {{"-n1"}, "n"});
  test_support::set_fork_function(nullptr);
  EXPECT_FALSE(outcome.started);
  EXPECT_FALSE(outcome.timed_out);
  EXPECT_EQ(outcome.status, -1);
  EXPECT_EQ(outcome.signal, 0);
  EXPECT_EQ(outcome.out, "");
}

TEST(ProcessTest, StartedRunReportsItsStatus) {
  TempDir dir;
  dir.write("culture.str", test_support::key_echo_file());
  Outcome outcome = test_support::run_culture_binary(dir.path(), {{"-n1"}, "n"});
  EXPECT_TRUE(outcome.started);
  EXPECT_EQ(outcome.status, 0);
}

}  // namespace
