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

}  // namespace console

#endif  // CULTURE_CONSOLE_TERMINAL_H_
