// The terminal on standard input, for the whole run: its mode, the signals
// that would leave it in the program's mode, and reading single keys.
#ifndef CULTURE_CONSOLE_TERMINAL_H_
#define CULTURE_CONSOLE_TERMINAL_H_

namespace console {

// Takes charge of the terminal on fd until terminal_end: while the program
// is in the foreground, keys typed are not echoed (line editing and Ctrl-C
// work as usual).  The mode found is put back on every way out: at
// terminal_end, before any signal whose default action ends or stops the
// program takes effect, and while the program is stopped; after a continue
// in the foreground the program's mode comes back.  Signals that are
// ignored stay ignored.  Returns false, doing nothing, when fd is no
// terminal.
bool terminal_begin(int fd);

// Puts back the mode found at terminal_begin and the signal actions.
void terminal_end();

// Waits for one key with echo and line editing off, and returns its first
// byte (0 at end of input).  The rest of a multi-byte key is read and
// dropped.  Ctrl-C and the quit character are keys; the suspend character
// stops the program, and the wait goes on once it is continued.  Started
// in the background, the wait stops the program as a read from the
// terminal would, and begins anew once it is continued.
int terminal_read_key();

// For tests: when set, called in the key wait once the terminal is raw,
// just before the wait blocks, so that a test can deliver a signal at
// exactly that point.
using KeyWaitHook = void (*)();
void set_key_wait_hook(KeyWaitHook hook);

}  // namespace console

#endif  // CULTURE_CONSOLE_TERMINAL_H_
