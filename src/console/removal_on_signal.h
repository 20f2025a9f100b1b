// The one temporary file of a run that a signal ending the run removes
// first: SIGINT, SIGTERM, SIGHUP or SIGPIPE.  POSIX only.
#ifndef CULTURE_CONSOLE_REMOVAL_ON_SIGNAL_H_
#define CULTURE_CONSOLE_REMOVAL_ON_SIGNAL_H_

#include <csignal>
#include <string>

namespace console {

// Holds those signals back while it lives, so that a file is created and
// registered, or renamed and forgotten, as one step.  A signal that comes
// meanwhile takes effect when the guard goes.
class RemovalSignalsHeld {
 public:
  RemovalSignalsHeld();
  ~RemovalSignalsHeld();
  RemovalSignalsHeld(const RemovalSignalsHeld&) = delete;
  RemovalSignalsHeld& operator=(const RemovalSignalsHeld&) = delete;

 private:
  sigset_t open_mask_;
};

// Until forget_removal, any of those signals that ends the run removes path
// first; the signal then takes effect as it would have (its default action,
// or the handler that was there before), and a signal ignored stays
// ignored.  Call with the signals held.
void remove_on_signal(const std::string& path);
void forget_removal();

}  // namespace console

#endif  // CULTURE_CONSOLE_REMOVAL_ON_SIGNAL_H_
