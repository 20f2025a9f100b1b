#include "console/windows_console.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace console {
namespace {

TEST(KeyCode, WhatEachEventAnswers) {
  constexpr unsigned latin1 = 1252;
  struct Case {
    ConsoleKey key;
    int code;
  };
  for (const Case& c : {
           Case{{true, 'Y', L'y'}, 'y'},
           {{true, 'Y', L'Y'}, 'Y'},
           {{false, 'Y', L'y'}, not_a_key},  // the release of a key
           {{true, 'C', L'\x03'}, 0x03},     // Ctrl-C, read as a key
           {{true, VK_RETURN, L'\r'}, '\r'},
           {{true, VK_ESCAPE, L'\x1b'}, 0x1b},
           {{true, VK_LEFT, 0}, 0},
           {{true, VK_F5, 0}, 0},
           {{true, VK_SHIFT, 0}, not_a_key},
           {{true, VK_CONTROL, 0}, not_a_key},
           {{true, VK_MENU, 0}, not_a_key},
           {{true, VK_CAPITAL, 0}, not_a_key},
           {{true, 0, L'\u00e9'}, 0xe9},  // in the console's code page
           {{true, 0, L'\u20ac'}, 0x80},
           {{true, 0, L'\u4e00'}, '?'},  // not in that code page
       }) {
    EXPECT_EQ(key_code(c.key, latin1), c.code) << c.key.virtual_key << " " << int{c.key.character};
  }
}

// A character is taken in the console's code page: its first byte there.
TEST(KeyCode, FirstByteInTheCodePage) {
  EXPECT_EQ(key_code({true, 0, L'\u00e9'}, CP_UTF8), 0xc3);
  EXPECT_EQ(key_code({true, 0, L'\u00e9'}, 850), 0x82);
}

}  // namespace
}  // namespace console
