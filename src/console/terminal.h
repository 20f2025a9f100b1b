// Reading single keys from a terminal.
#ifndef CULTURE_CONSOLE_TERMINAL_H_
#define CULTURE_CONSOLE_TERMINAL_H_

namespace console {

// Waits for one key on the terminal fd with echo and line editing off, and
// returns its first byte (0 at end of input).  The rest of a multi-byte key
// is read and dropped.  The terminal's mode is restored before returning,
// and also before a terminating or stopping signal that arrives during the
// wait takes effect.
int terminal_read_key(int fd);

// For tests: when set, called in the key wait once the terminal is raw and
// the handlers are in place, just before the wait blocks, so that a test
// can deliver a signal at exactly that point.
using KeyWaitHook = void (*)();
void set_key_wait_hook(KeyWaitHook hook);

}  // namespace console

#endif  // CULTURE_CONSOLE_TERMINAL_H_
