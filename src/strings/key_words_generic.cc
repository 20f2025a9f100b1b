// Processors without a wide path of their own: every lookup takes the
// portable one.
#include "strings/key_words.h"

namespace strings {

bool KeyWords::wide_path_available() { return false; }

std::size_t KeyWords::next_wide(std::size_t from, Word word) const {
  return next_portable(from, word);
}

}  // namespace strings
