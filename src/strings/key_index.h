// The lookup's index: the entries of every key, found once at load.
#ifndef CULTURE_STRINGS_KEY_INDEX_H_
#define CULTURE_STRINGS_KEY_INDEX_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "strings/text_file.h"

namespace strings {

// The keys of a table's entries, added in file order and then sorted once,
// each key's entries chained in file order.  A lookup is a binary search
// over the keys and then a walk of that key's entries alone; keys match
// only when they are equal byte for byte.  Sorting bounds the work of any
// file, however its keys are chosen, by its size times the logarithm of
// its entries.  The keys are not copied: they have to outlive the index.
// The program asks for the same few hundred keys over and over, so the
// answers to short keys are kept in a small memo in front of the search;
// the file's keys never go into it, only the ones asked for.
class KeyIndex {
 public:
  // Marks the end of a key's entries, and a key that has none.
  static constexpr std::size_t none = SIZE_MAX;

  void reserve(std::size_t count);
  void clear();
  // Adds the next entry, whose index is the number added before it.
  void add(const char* key);
  // Makes the entries added so far ready for lookups; adding more then
  // needs another finish.
  void finish();
  std::size_t size() const { return keys_.size(); }

  // The first entry whose key is key, or none.
  std::size_t first(const char* key) const;
  // The next entry after index with the same key, or none.
  std::size_t after(std::size_t index) const {
    const Index next = next_[index];
    return next == end ? none : next;
  }

 private:
  // Entries are fewer than the bytes of a string file.
  using Index = std::uint32_t;
  static constexpr Index end = UINT32_MAX;
  static_assert(static_cast<std::uint64_t>(max_text_file_bytes) < end,
                "every entry of the largest string file has an index");

  std::size_t search(const char* key) const;

  // An answer kept for a key asked for, by a hash of the key.
  struct Memo {
    char key[16] = {};  // zero-padded; empty when unused
    bool used = false;
    std::size_t first = none;
  };
  static constexpr std::size_t memo_size = 512;  // in pairs of places

  // In file order.
  std::vector<const char*> keys_;
  // The first entry of every key, ordered by key.
  std::vector<Index> firsts_;
  // Beside each entry, the next one with its key.
  std::vector<Index> next_;
  mutable std::array<Memo, memo_size> memo_{};
};

}  // namespace strings

#endif  // CULTURE_STRINGS_KEY_INDEX_H_
