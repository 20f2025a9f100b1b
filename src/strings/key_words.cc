#include "strings/key_words.h"

#include <cstring>

namespace strings {

// A loop of its own, as a call to strnlen costs more than the few bytes it
// looks at.
std::size_t KeyWords::prefix_length(const char* key) {
  std::size_t length = 0;
  while (length < word_bytes && key[length] != '\0') ++length;
  return length;
}

// The word is put together in a register, the first byte lowest.  Copied
// into memory byte by byte and read back as a whole, it would wait for
// every byte to get there.
KeyWords::Word KeyWords::word_of(const char* key, std::size_t length) {
  Word word = 0;
  for (std::size_t i = 0; i < length; ++i)
    word |= static_cast<Word>(static_cast<unsigned char>(key[i])) << (8 * i);
  return word;
}

void KeyWords::add(const char* key) {
  words_.resize(padded(count_ + 1), filler);
  words_[count_++] = word_of(key, prefix_length(key));
}

bool KeyWords::any_match(const Word* words, Word word) {
  unsigned char flags[block];
  for (std::size_t i = 0; i < block; ++i) flags[i] = words[i] == word ? 1 : 0;
  FlagWord any = 0;
  for (std::size_t i = 0; i < flag_words; ++i) {
    FlagWord part = 0;
    std::memcpy(&part, flags + i * sizeof(FlagWord), sizeof part);
    any |= part;
  }
  return any != 0;
}

std::size_t KeyWords::next_portable(std::size_t from, Word word) const {
  const Word* words = words_.data();
  const std::size_t count = count_;
  for (; from + block <= count; from += block)
    if (any_match(words + from, word)) break;
  while (from < count && words[from] != word) ++from;
  return from;
}

}  // namespace strings
