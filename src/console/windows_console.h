// Reading keys and lines from a Windows console.
#ifndef CULTURE_CONSOLE_WINDOWS_CONSOLE_H_
#define CULTURE_CONSOLE_WINDOWS_CONSOLE_H_

namespace console {

// One key event of the console's input buffer, as far as a key wait cares.
struct ConsoleKey {
  bool down;
  unsigned short virtual_key;
  // The UTF-16 code unit the key yields, 0 for none.
  wchar_t character;
};

// The value of an event that answers no key wait.
constexpr int not_a_key = -1;

// What a key event answers to a key wait: the first byte of its character
// in code_page (the console's input code page), 0 for a key that yields no
// character (an arrow or a function key), or not_a_key for a release or a
// modifier pressed alone.
int key_code(const ConsoleKey& key, unsigned code_page);

// Waits for one key on the console input handle and returns key_code of
// it, or 0 when the console cannot be read.  During the wait the console
// takes single keys without echo, and Ctrl-C is a key, not a signal; the
// mode is put back before returning, and by the guard below when the
// program is ended during the wait.
int console_read_key(void* input);

// Reads console input up to and including Enter, with line editing on and
// echo off, and drops it.
void console_read_line(void* input);

// Installs and removes the handler that puts back a console mode changed
// by a wait when the program is ended by Ctrl-Break, by closing its
// window, or by logoff or shutdown.
void install_console_guard();
void remove_console_guard();

}  // namespace console

#endif  // CULTURE_CONSOLE_WINDOWS_CONSOLE_H_
