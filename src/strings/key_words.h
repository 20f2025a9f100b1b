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
//
// Two paths give the same answers: a portable one that every build has,
// and, where the processor offers AVX2, one that compares a wide block of
// words per step.  Which one runs is decided once per table, when it is
// made.
class KeyWords {
 public:
  using Word = std::uint32_t;
  static constexpr std::size_t word_bytes = sizeof(Word);

  // The key's length, or word_bytes if that is less.
  static std::size_t prefix_length(const char* key);
  // length: the key's prefix_length.
  static Word word_of(const char* key, std::size_t length);

  void clear() {
    words_.clear();
    count_ = 0;
  }
  void reserve(std::size_t count) { words_.reserve(padded(count)); }
  void add(const char* key);
  std::size_t size() const { return count_; }

  // The first index at or after from whose word is word, or size().
  std::size_t next(std::size_t from, Word word) const {
    return wide_ ? next_wide(from, word) : next_portable(from, word);
  }
  // The same by the portable path, whatever the processor offers; the
  // tests compare the two.
  std::size_t next_portable(std::size_t from, Word word) const;
  // Whether next takes the wide path on this processor.
  static bool wide_path_available();

 private:
  // The portable path compares a block of words without a branch, into one
  // flag byte per word; the flags are then tested together as a few wider
  // words.  The compiler turns this into a few vector instructions per
  // block.
  using FlagWord = std::uint64_t;
  static constexpr std::size_t block = 16;
  static constexpr std::size_t flag_words = block / sizeof(FlagWord);
  static_assert(block > 0 && block % sizeof(FlagWord) == 0,
                "the flags of a block fill whole flag words");
  static_assert(flag_words * sizeof(FlagWord) == block, "every flag is tested");
  static_assert(word_bytes <= sizeof(FlagWord), "a key word fits the flag words' width");

  // The wide path compares four 32-byte registers of words per step and
  // takes the first match from the bit mask of the comparisons, one bit
  // per word.
  static constexpr std::size_t register_bytes = 32;
  static constexpr std::size_t wide_block = 4 * register_bytes / word_bytes;
  static_assert(wide_block == 32, "one bit per word fills a 32-bit mask");
  static_assert(wide_block % block == 0, "a wide block is whole portable blocks");

  // The words are stored up to a whole wide block, the rest filled with a
  // word that no key gives: a zero first byte, the lowest in a word, means
  // an empty key, whose word is zero.  So every block the wide path reads
  // is there, and no filler is ever found.
  static constexpr Word filler = 0xffffff00;
  static_assert(filler != 0, "the filler is not the empty key's word");

  static constexpr std::size_t padded(std::size_t count) {
    return (count + wide_block - 1) / wide_block * wide_block;
  }
  static bool any_match(const Word* words, Word word);
  // Defined for processors that can have AVX2 in key_words_x86.cc, and
  // elsewhere in key_words_generic.cc, where it is never called.
  std::size_t next_wide(std::size_t from, Word word) const;

  std::vector<Word> words_;
  std::size_t count_ = 0;
  bool wide_ = wide_path_available();
};

}  // namespace strings

#endif  // CULTURE_STRINGS_KEY_WORDS_H_
