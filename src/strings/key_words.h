// The lookup's fast path: the first bytes of every key as one word.
#ifndef CULTURE_STRINGS_KEY_WORDS_H_
#define CULTURE_STRINGS_KEY_WORDS_H_

#include <cstddef>
#include <cstdint>
#include <vector>

namespace strings {

// Beside each entry, in the same order, its key's first bytes as one word,
// zero-padded.  A key shorter than a word is equal to another exactly when
// their words are; longer keys with equal words still have to be compared
// in full.  A lookup visits every entry in file order, but a visit is one
// comparison of words held together instead of a strcmp through a pointer,
// which is most of the time a run takes.
class KeyWords {
 public:
  using Word = std::uint32_t;
  static constexpr std::size_t word_bytes = sizeof(Word);

  // The key's length, or word_bytes if that is less.
  static std::size_t prefix_length(const char* key);
  // length: the key's prefix_length.
  static Word word_of(const char* key, std::size_t length);

  void clear() { words_.clear(); }
  void reserve(std::size_t count) { words_.reserve(count); }
  void add(const char* key) { words_.push_back(word_of(key, prefix_length(key))); }
  std::size_t size() const { return words_.size(); }

  // The first index at or after from whose word is word, or size().
  std::size_t next(std::size_t from, Word word) const;

 private:
  // A block of words is compared without a branch, into one flag byte per
  // word; the flags are then tested together as a few wider words.  The
  // compiler turns this into a few vector instructions per block.
  using FlagWord = std::uint64_t;
  static constexpr std::size_t block = 16;
  static constexpr std::size_t flag_words = block / sizeof(FlagWord);
  static_assert(block > 0 && block % sizeof(FlagWord) == 0,
                "the flags of a block fill whole flag words");
  static_assert(flag_words * sizeof(FlagWord) == block, "every flag is tested");
  static_assert(word_bytes <= sizeof(FlagWord), "a key word fits the flag words' width");

  static bool any_match(const Word* words, Word word);

  std::vector<Word> words_;
};

}  // namespace strings

#endif  // CULTURE_STRINGS_KEY_WORDS_H_
