// Running the built program in a folder of its own, for tests of the
// executable: through pipes, or on a pseudo-terminal.
#ifndef CULTURE_TESTS_PROCESS_H_
#define CULTURE_TESTS_PROCESS_H_

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

#include "pieces.h"
#include "temp_dir.h"

namespace test_support {

struct Outcome {
  bool started = false;  // false when the program could not be started
  std::string out;
  std::string err;
  int status = -1;  // exit status, or -1 when ended by a signal
  int signal = 0;
  bool timed_out = false;
  // The most memory the program held at any one time, in kilobytes, when
  // the launch measured it; 0 otherwise.
  long peak_memory_kb = 0;
};

struct Launch {
  Launch(std::vector<std::string> args = {}, std::string keys = {})
      : arguments(std::move(args)), input(std::move(keys)) {}

  std::vector<std::string> arguments;  // after the program name
  std::string program;                 // another built program than culture
  std::string input;                   // fed to standard input, then closed
  // Fed after input, a piece at a time as the pipe takes it: input too
  // large to hold whole.
  Pieces input_pieces;
  bool close_stdin = false;   // start with descriptor 0 closed
  bool close_stdout = false;  // start with descriptor 1 closed
  // Standard output opened on this file (such as /dev/full) instead of
  // the pipe; nothing is collected from it then.
  std::string stdout_file;
  // Standard input opened on this file (such as /dev/zero or a FIFO)
  // instead of the pipe; input is then not fed.
  std::string stdin_file;
  // Limits set in the child before it starts, where nonzero: its address
  // space in bytes (RLIMIT_AS) and its open descriptors (RLIMIT_NOFILE).
  unsigned long long memory_limit = 0;
  unsigned long long open_files_limit = 0;
  // stdout_file opened read-only, so that every write to it fails.
  bool stdout_read_only = false;
  // Variables set for the program, over the tests' own.
  std::vector<std::pair<std::string, std::string>> environment;
  // Read this many bytes of output, then close the pipe (0: read all).
  std::size_t read_at_most = 0;
  // Run through culture_peak_memory (see tests/peak_memory.cc) to measure
  // the program's own peak memory; signals then reach that helper.
  bool measure_memory = false;
  // Only a guard against a program that hangs, never a test of speed: a
  // run that takes longer is killed and fails as timed out.
  double timeout_seconds = 20;
};

// Runs the built culture (or launch.program) in dir and collects what it
// wrote.  Only the one
// child it started is ever signalled or waited for, by its process id.
Outcome run_culture_binary(const std::string& dir, const Launch& launch);

// The fork that run_culture_binary uses; a test puts in one that fails.
using ForkFunction = pid_t (*)();
void set_fork_function(ForkFunction fork_function);

}  // namespace test_support

#endif  // CULTURE_TESTS_PROCESS_H_
