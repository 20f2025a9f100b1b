// A pseudo-terminal for tests, and a job-control shell in miniature that
// runs the built program on it as a job of its own.
#ifndef CULTURE_TESTS_PSEUDO_TERMINAL_H_
#define CULTURE_TESTS_PSEUDO_TERMINAL_H_

#include <sys/types.h>
#include <termios.h>

#include <string>
#include <vector>

#include "child_process.h"
#include "unique_fd.h"

namespace test_support {

// The test types at the master side and reads the screen from it.  The
// master is in packet mode, so that it also learns when flow control is
// switched off on the terminal, which the key wait does last before it
// blocks: a test can wait for that instead of guessing.  Every wait gives
// up after twenty seconds, so that a program that hangs fails the test.
class PseudoTerminal {
 public:
  PseudoTerminal();
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  bool ok() const { return master_ >= 0; }
  int slave() const { return slave_; }
  // The mode it was opened with.
  const termios& first_mode() const { return first_mode_; }
  termios mode() const;

  void type(const std::string& keys) const;
  // Reads the screen until text is on it.
  bool screen_shows(const std::string& text);
  // Reads the screen until text is on it with the rest of its line, up to
  // the LF that ends it.  The bytes of one write can reach the master in
  // more than one read, so seeing the text does not mean its line end has
  // come too.
  bool screen_shows_line(const std::string& text);
  // Reads until flow control is switched on or off, and takes note of it.
  bool flow_control_switched(bool on);
  bool key_wait_begins() { return flow_control_switched(false); }
  // Everything written to the terminal before the call.
  const std::string& screen();
  // The data bytes typed and not yet read by anyone.
  std::string unread_input() const;

 private:
  // Reads one packet, waiting at most timeout_ms; false when none came.
  bool read_packet(int timeout_ms);
  void note_flow_control(bool on);

  int master_ = -1;
  int slave_ = -1;
  termios first_mode_{};
  std::string screen_;
  bool flow_on_ = true;  // as the terminal is opened
  bool flow_switched_off_ = false;
  bool flow_switched_on_ = false;
};

bool same_mode(const termios& a, const termios& b);

// How the job starts.
struct JobStart {
  std::vector<std::string> arguments;  // after the program name
  bool foreground = true;
  int ignored_signal = 0;  // set to be ignored in the job, as nohup does
  // Standard output and error on files of the job's folder instead of the
  // terminal, when named.
  std::string stdout_file = {};
  std::string stderr_file = {};
  // Another program to run than culture.
  std::string program = {};
};

// A session leader with the pseudo-terminal as its controlling terminal,
// which runs the program in a process group of its own and does for it
// what a shell does on the test's command: fg, bg, sending a signal,
// waiting until the job stops or ends.  It only ever signals and waits for
// its one child, by process id.
class JobShell {
 public:
  JobShell(const PseudoTerminal& terminal, const std::string& dir, const JobStart& start);
  ~JobShell();
  JobShell(const JobShell&) = delete;
  JobShell& operator=(const JobShell&) = delete;

  bool ok() const { return shell_.started(); }
  // The job's status from waitpid(WUNTRACED), or -1 when the shell did not
  // answer.  After a stop the shell takes the terminal back.
  int wait();
  // Gives the job the terminal and continues it.
  bool fg();
  // Continues the job, the terminal staying with the shell.
  bool bg();
  bool signal(int signo);

 private:
  int ask(char command, int argument);

  bool stuck_ = false;
  UniqueFd to_shell_;
  UniqueFd from_shell_;
  OwnChild shell_;
};

}  // namespace test_support

#endif  // CULTURE_TESTS_PSEUDO_TERMINAL_H_
