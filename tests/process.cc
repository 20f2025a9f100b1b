#include "process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace test_support {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "culture-test-XXXXXX").string();
  char* made = mkdtemp(pattern.data());
  path_ = made ? made : "";
}

TempDir::~TempDir() {
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

void TempDir::write(const std::string& name, const std::string& bytes) const {
  std::ofstream(file(name), std::ios::binary) << bytes;
}

std::string TempDir::read(const std::string& name) const {
  std::ifstream in(file(name), std::ios::binary);
  if (!in) return "<missing>";
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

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

void close_pipe(int ends[2]) {
  close(ends[0]);
  close(ends[1]);
}

void set_nonblocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }

[[noreturn]] void exec_child(const std::string& dir, const Launch& launch, int in, int out,
                             int err) {
  dup2(in, 0);
  dup2(out, 1);
  dup2(err, 2);
  if (launch.close_stdin) close(0);
  if (launch.close_stdout) close(1);
  if (!launch.stdout_file.empty()) {
    int file = open(launch.stdout_file.c_str(), O_WRONLY);
    if (file < 0 || dup2(file, 1) < 0) _exit(127);
  }
  for (int fd = 3; fd < 256; ++fd) close(fd);
  if (chdir(dir.c_str()) != 0) _exit(127);
  for (const auto& [name, value] : launch.environment) setenv(name.c_str(), value.c_str(), 1);
  signal(SIGPIPE, SIG_DFL);
  std::vector<char*> argv{const_cast<char*>(CULTURE_BINARY)};
  for (const std::string& a : launch.arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execv(CULTURE_BINARY, argv.data());
  _exit(127);
}

}  // namespace

void set_fork_function(ForkFunction function) { fork_function = function ? function : fork; }

Outcome run_culture_binary(const std::string& dir, const Launch& launch) {
  int in[2];
  int out[2];
  int err[2];
  if (pipe(in) != 0) return {};
  if (pipe(out) != 0) {
    close_pipe(in);
    return {};
  }
  if (pipe(err) != 0) {
    close_pipe(in);
    close_pipe(out);
    return {};
  }
  pid_t child = fork_function();
  if (child < 0) {
    close_pipe(in);
    close_pipe(out);
    close_pipe(err);
    return {};
  }
  if (child == 0) exec_child(dir, launch, in[0], out[1], err[1]);
  Outcome outcome;
  outcome.started = true;
  close(in[0]);
  close(out[1]);
  close(err[1]);
  set_nonblocking(in[1]);
  set_nonblocking(out[0]);
  set_nonblocking(err[0]);

  std::size_t fed = 0;
  if (launch.input.empty()) {
    close(in[1]);
    in[1] = -1;
  }
  auto deadline = std::chrono::steady_clock::now() +
                  std::chrono::milliseconds(static_cast<long>(launch.timeout_seconds * 1000));
  while (out[0] >= 0 || err[0] >= 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      outcome.timed_out = true;
      kill(child, SIGKILL);
      break;
    }
    pollfd fds[3] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}, {in[1], POLLOUT, 0}};
    poll(fds, 3, 50);
    for (int i = 0; i < 2; ++i) {
      int& fd = i == 0 ? out[0] : err[0];
      if (fd < 0 || fds[i].revents == 0) continue;
      char buffer[65536];
      ssize_t got = read(fd, buffer, sizeof buffer);
      if (got > 0)
        (i == 0 ? outcome.out : outcome.err).append(buffer, static_cast<std::size_t>(got));
      if (got == 0 || (got < 0 && errno != EAGAIN)) {
        close(fd);
        fd = -1;
      }
    }
    if (launch.read_at_most > 0 && out[0] >= 0 && outcome.out.size() >= launch.read_at_most) {
      outcome.out.resize(launch.read_at_most);
      close(out[0]);
      out[0] = -1;
    }
    if (in[1] >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP)) != 0) {
      ssize_t put = write(in[1], launch.input.data() + fed, launch.input.size() - fed);
      if (put > 0) fed += static_cast<std::size_t>(put);
      if (put < 0 && errno != EAGAIN) fed = launch.input.size();
      if (fed == launch.input.size()) {
        close(in[1]);
        in[1] = -1;
      }
    }
  }
  if (in[1] >= 0) close(in[1]);
  if (out[0] >= 0) close(out[0]);
  if (err[0] >= 0) close(err[0]);
  int status = 0;
  pid_t waited;
  do {
    waited = waitpid(child, &status, 0);
  } while (waited < 0 && errno == EINTR);
  if (waited != child) return outcome;
  if (WIFEXITED(status)) outcome.status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
  return outcome;
}

}  // namespace test_support
