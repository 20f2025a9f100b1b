#include "console/windows_console.h"

#include <windows.h>

#include <atomic>

namespace console {
namespace {

// The mode a wait changed and must put back.  The console calls the guard
// on a thread of its own, so whoever restores first clears the flag.
HANDLE guarded_input = nullptr;
DWORD guarded_mode = 0;
std::atomic<bool> mode_changed{false};

void restore_mode() {
  if (mode_changed.exchange(false)) SetConsoleMode(guarded_input, guarded_mode);
}

BOOL WINAPI restore_on_end(DWORD) {
  restore_mode();
  // Not handled: the next handler, in the end the system's own, ends the
  // program as it would have done.
  return FALSE;
}

// Sets the console mode for a wait; false when the console refuses.
bool change_mode(HANDLE input, DWORD clear, DWORD set) {
  DWORD saved = 0;
  if (!GetConsoleMode(input, &saved)) return false;
  guarded_input = input;
  guarded_mode = saved;
  mode_changed = true;
  if (SetConsoleMode(input, (saved & ~clear) | set)) return true;
  mode_changed = false;
  return false;
}

bool is_modifier(unsigned short virtual_key) {
  switch (virtual_key) {
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_LSHIFT:
    case VK_RSHIFT:
    case VK_LCONTROL:
    case VK_RCONTROL:
    case VK_LMENU:
    case VK_RMENU:
    case VK_LWIN:
    case VK_RWIN:
    case VK_CAPITAL:
    case VK_NUMLOCK:
    case VK_SCROLL:
      return true;
    default:
      return false;
  }
}

bool is_high_surrogate(wchar_t unit) { return unit >= 0xd800 && unit <= 0xdbff; }

// The next key event of the input buffer; false when it cannot be read.
bool next_key_event(HANDLE input, ConsoleKey& key) {
  for (;;) {
    INPUT_RECORD record{};
    DWORD count = 0;
    if (!ReadConsoleInputW(input, &record, 1, &count) || count != 1) return false;
    if (record.EventType != KEY_EVENT) continue;
    const KEY_EVENT_RECORD& event = record.Event.KeyEvent;
    key = {event.bKeyDown != FALSE, event.wVirtualKeyCode, event.uChar.UnicodeChar};
    return true;
  }
}

bool is_low_surrogate(wchar_t unit) { return unit >= 0xdc00 && unit <= 0xdfff; }

// A character beyond the first 65536 comes as two key events, one for each
// half; the second half belongs to the key already read.
void drop_low_surrogate(HANDLE input) {
  INPUT_RECORD record{};
  DWORD count = 0;
  while (PeekConsoleInputW(input, &record, 1, &count) && count == 1 &&
         record.EventType == KEY_EVENT &&
         is_low_surrogate(record.Event.KeyEvent.uChar.UnicodeChar)) {
    if (!ReadConsoleInputW(input, &record, 1, &count)) return;
    if (record.Event.KeyEvent.bKeyDown) return;
  }
}

int read_key(HANDLE input) {
  ConsoleKey key{};
  int code = not_a_key;
  while (code == not_a_key) {
    if (!next_key_event(input, key)) return 0;
    code = key_code(key, GetConsoleCP());
  }
  if (is_high_surrogate(key.character)) drop_low_surrogate(input);
  return code;
}

}  // namespace

int key_code(const ConsoleKey& key, unsigned code_page) {
  if (!key.down || (key.character == 0 && is_modifier(key.virtual_key))) return not_a_key;
  if (key.character == 0) return 0;
  char bytes[8];
  int size = WideCharToMultiByte(code_page, 0, &key.character, 1, bytes,
                                 static_cast<int>(sizeof bytes), nullptr, nullptr);
  return size > 0 ? static_cast<unsigned char>(bytes[0]) : '?';
}

// Without processed input Ctrl-C arrives as a key; without virtual terminal
// input an arrow is one event, not an escape sequence.
int console_read_key(void* input) {
  if (!change_mode(input,
                   ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT |
                       ENABLE_VIRTUAL_TERMINAL_INPUT,
                   0))
    return 0;
  int code = read_key(input);
  restore_mode();
  return code;
}

// Without echo, as on a POSIX terminal, where the program keeps echo off
// for the whole run: neither the line nor the Enter that ends it shows.
void console_read_line(void* input) {
  bool changed = change_mode(input, ENABLE_ECHO_INPUT, ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT);
  wchar_t text[256];
  DWORD count = 0;
  bool ended = false;
  while (!ended &&
         ReadConsoleW(input, text, static_cast<DWORD>(sizeof text / sizeof text[0]), &count,
                      nullptr) &&
         count > 0) {
    for (DWORD i = 0; i < count; ++i) ended = ended || text[i] == L'\n';
  }
  if (changed) restore_mode();
}

void install_console_guard() { SetConsoleCtrlHandler(restore_on_end, TRUE); }

void remove_console_guard() { SetConsoleCtrlHandler(restore_on_end, FALSE); }

}  // namespace console
