#include "process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>

#include "pseudo_terminal.h"
#include "test_support.h"
#include "unique_fd.h"

namespace {

using test_support::Launch;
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

// A child is handed its three standard streams and nothing else, whatever
// the test process holds: a pipe and a pseudo-terminal of the harnesses,
// and a descriptor that is not close-on-exec, numbered above the few that
// a child might close one by one.  Through the memory helper too, and as
// the job of a pseudo-terminal.
TEST(ProcessTest, ChildHoldsOnlyItsStandardStreams) {
  TempDir dir;
  test_support::Pipe pipe;
  ASSERT_TRUE(test_support::open_pipe(pipe));
  test_support::PseudoTerminal terminal;
  ASSERT_TRUE(terminal.ok());
  rlimit open_files{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &open_files), 0);
  const int high = static_cast<int>(std::min<rlim_t>(open_files.rlim_cur - 1, 300));
  test_support::UniqueFd inherited(fcntl(pipe.write.get(), F_DUPFD, high));
  ASSERT_TRUE(inherited.is_open());
  ASSERT_EQ(fcntl(inherited.get(), F_GETFD) & FD_CLOEXEC, 0);
  for (bool measured : {false, true}) {
    Launch launch;
    launch.program = CULTURE_OPEN_DESCRIPTORS_BINARY;
    launch.measure_memory = measured;
    Outcome outcome = test_support::run_culture_binary(dir.path(), launch);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, "0\n1\n2\n") << (measured ? "measured" : "piped");
  }
  test_support::JobStart job;
  job.program = CULTURE_OPEN_DESCRIPTORS_BINARY;
  job.stdout_file = "open.txt";
  {
    test_support::JobShell shell(terminal, dir.path(), job);
    ASSERT_TRUE(shell.ok());
    int status = shell.wait();
    EXPECT_TRUE(status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  EXPECT_EQ(dir.read("open.txt"), "0\n1\n2\n");
}

}  // namespace
