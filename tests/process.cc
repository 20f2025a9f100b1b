#include "process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "child_process.h"
#include "child_signals.h"
#include "unique_fd.h"

namespace test_support {

namespace {

// Every program the tests start sees no installed string file and no seed
// of the user's: what a test does not set up cannot be found.
[[maybe_unused]] const bool environment_isolated = [] {
  setenv("XDG_DATA_HOME", "/nonexistent/culture-test-data", 1);
  setenv("XDG_DATA_DIRS", "/nonexistent/culture-test-data", 1);
  unsetenv("CULTURE_SEED");
  return true;
}();

// A child may close its standard input before the harness has fed all of
// it; the write must then fail with EPIPE and end the feeding, not kill the
// test binary.  Children get the default back before exec.
[[maybe_unused]] const bool broken_pipe_ignored = [] {
  signal(SIGPIPE, SIG_IGN);
  return true;
}();

ForkFunction fork_function = fork;

using Clock = std::chrono::steady_clock;

// The child's three standard streams, each a pipe to the harness, and
// the pipe on which the memory helper reports.
struct ChildPipes {
  Pipe input;
  Pipe output;
  Pipe error;
  Pipe memory;
};

bool open_child_pipes(ChildPipes& pipes, bool measure_memory) {
  return open_pipe(pipes.input) && open_pipe(pipes.output) && open_pipe(pipes.error) &&
         (!measure_memory || open_pipe(pipes.memory));
}

// Descriptor 3 of the child, for the memory helper's report.
constexpr int memory_report_fd = 3;

void set_nonblocking(const UniqueFd& fd) {
  fcntl(fd.get(), F_SETFL, fcntl(fd.get(), F_GETFL) | O_NONBLOCK);
}

// In the child: descriptors 0 to 2 as the launch asks, nothing else open,
// and the signal dispositions of an ordinary start.
[[noreturn]] void exec_child(const std::string& dir, const Launch& launch,
                             const ChildPipes& pipes) {
  if (!hand_over(pipes.input.read.get(), 0) || !hand_over(pipes.output.write.get(), 1) ||
      !hand_over(pipes.error.write.get(), 2))
    _exit(127);
  if (launch.close_stdin) close(0);
  if (launch.close_stdout) close(1);
  if (!launch.stdout_file.empty()) {
    // With standard input closed, the file is opened as descriptor 0 and
    // must not stay there.
    int file = open(launch.stdout_file.c_str(), launch.stdout_read_only ? O_RDONLY : O_WRONLY);
    if (file < 0 || dup2(file, 1) < 0) _exit(127);
    if (file != 1) close(file);
  }
  if (!launch.stdin_file.empty()) {
    int file = open(launch.stdin_file.c_str(), O_RDONLY);
    if (file < 0 || dup2(file, 0) < 0) _exit(127);
    if (file != 0) close(file);
  }
  int first_closed = 3;
  if (launch.measure_memory) {
    if (!hand_over(pipes.memory.write.get(), memory_report_fd)) _exit(127);
    first_closed = memory_report_fd + 1;
  }
  close_other_descriptors(first_closed);
  if (chdir(dir.c_str()) != 0) _exit(127);
  auto limit = [](int resource, unsigned long long value) {
    struct rlimit set {};
    set.rlim_cur = set.rlim_max = static_cast<rlim_t>(value);
    if (value != 0 && setrlimit(resource, &set) != 0) _exit(127);
  };
  limit(RLIMIT_AS, launch.memory_limit);
  limit(RLIMIT_NOFILE, launch.open_files_limit);
  for (const auto& [name, value] : launch.environment) setenv(name.c_str(), value.c_str(), 1);
  restore_default_signals();
  const char* program = launch.program.empty() ? CULTURE_BINARY : launch.program.c_str();
  std::vector<char*> argv;
  if (launch.measure_memory) argv.push_back(const_cast<char*>(CULTURE_PEAK_MEMORY_BINARY));
  argv.push_back(const_cast<char*>(program));
  for (const std::string& a : launch.arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execv(argv[0], argv.data());
  _exit(127);
}

// The harness's ends of the child's pipes.
struct ParentEnds {
  UniqueFd input;
  UniqueFd output;
  UniqueFd error;
};

bool interrupted_or_waiting() { return errno == EINTR || errno == EAGAIN; }

// Takes what the pipe has and adds it to collected; closes the pipe at its
// end.
void collect(UniqueFd& from, std::string& collected) {
  char buffer[65536];
  ssize_t got = read(from.get(), buffer, sizeof buffer);
  if (got > 0) collected.append(buffer, static_cast<std::size_t>(got));
  if (got == 0 || (got < 0 && !interrupted_or_waiting())) from.reset();
}

// The input still to be fed: the rest of the launch's input, then of each
// piece its pieces give, which are made only as the pipe takes them.
class Unfed {
 public:
  explicit Unfed(const Launch& launch) : pieces_(launch.input_pieces), rest_(launch.input) {
    refill();
  }
  std::string_view rest() const { return rest_; }
  bool done() const { return rest_.empty(); }
  void fed(std::size_t bytes) {
    rest_.remove_prefix(bytes);
    refill();
  }
  void stop() {
    rest_ = {};
    pieces_ = nullptr;
  }

 private:
  void refill() {
    while (rest_.empty() && pieces_) {
      if (!pieces_(piece_)) {
        piece_.clear();
        pieces_ = nullptr;
      }
      rest_ = piece_;
    }
  }

  Pieces pieces_;
  std::string piece_;
  std::string_view rest_;
};

// Writes what the pipe takes of the input still to be fed; closes the pipe
// once all of it is fed, or once the child has closed its end.
void feed(UniqueFd& to, Unfed& unfed) {
  ssize_t put = write(to.get(), unfed.rest().data(), unfed.rest().size());
  if (put > 0) unfed.fed(static_cast<std::size_t>(put));
  if (put < 0 && !interrupted_or_waiting()) unfed.stop();
  if (unfed.done()) to.reset();
}

int ms_left(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Feeds the input and collects both outputs until the child has closed
// them.  The deadline only guards against a child that hangs: it is then
// killed, and the outcome says so.
void pump(pid_t child, const Launch& launch, ParentEnds& ends, Outcome& outcome) {
  Unfed unfed(launch);
  if (unfed.done()) ends.input.reset();
  auto deadline =
      Clock::now() + std::chrono::milliseconds(static_cast<long>(launch.timeout_seconds * 1000));
  while (ends.output.is_open() || ends.error.is_open()) {
    int left = ms_left(deadline);
    if (left == 0) {
      outcome.timed_out = true;
      kill(child, SIGKILL);
      return;
    }
    pollfd fds[3] = {{ends.output.get(), POLLIN, 0},
                     {ends.error.get(), POLLIN, 0},
                     {ends.input.get(), POLLOUT, 0}};
    if (poll(fds, 3, left) <= 0) continue;
    if (fds[0].revents != 0) collect(ends.output, outcome.out);
    if (fds[1].revents != 0) collect(ends.error, outcome.err);
    if (launch.read_at_most > 0 && ends.output.is_open() &&
        outcome.out.size() >= launch.read_at_most) {
      outcome.out.resize(launch.read_at_most);
      ends.output.reset();
    }
    if (fds[2].revents != 0) feed(ends.input, unfed);
  }
}

// Waits for the one child, and only for it, until it has ended.
void reap(OwnChild& child, Outcome& outcome) {
  int status = child.wait();
  if (status < 0) return;
  if (WIFEXITED(status)) outcome.status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
}

// What the memory helper reported once it has ended; 0 when it did not.
long read_memory_report(const UniqueFd& from) {
  std::string text;
  char buffer[64];
  ssize_t got;
  while ((got = read(from.get(), buffer, sizeof buffer)) != 0) {
    if (got > 0)
      text.append(buffer, static_cast<std::size_t>(got));
    else if (errno != EINTR)
      break;
  }
  return std::strtol(text.c_str(), nullptr, 10);
}

}  // namespace

void set_fork_function(ForkFunction function) { fork_function = function ? function : fork; }

Outcome run_culture_binary(const std::string& dir, const Launch& launch) {
  ChildPipes pipes;
  if (!open_child_pipes(pipes, launch.measure_memory)) return {};
  pid_t pid = fork_tied_child(fork_function);
  if (pid == 0) exec_child(dir, launch, pipes);
  if (pid < 0) return {};
  OwnChild child(pid);
  Outcome outcome;
  outcome.started = true;
  UniqueFd memory_report;
  {
    // The child's ends are closed here, so that each pipe ends when the
    // child's copy does; the harness's own close at the end of the block,
    // before the wait.
    ParentEnds ends{std::move(pipes.input.write), std::move(pipes.output.read),
                    std::move(pipes.error.read)};
    memory_report = std::move(pipes.memory.read);
    pipes = {};
    set_nonblocking(ends.input);
    set_nonblocking(ends.output);
    set_nonblocking(ends.error);
    pump(child.pid(), launch, ends, outcome);
  }
  reap(child, outcome);
  if (launch.measure_memory) outcome.peak_memory_kb = read_memory_report(memory_report);
  return outcome;
}

}  // namespace test_support
