// The lookup's index: the entries of every key, found once at load.
#ifndef CULTURE_STRINGS_KEY_INDEX_H_
#define CULTURE_STRINGS_KEY_INDEX_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "strings/text_file.h"

namespace strings {

// The keys of a table's entries, added in file order, each one's entries
// chained in that order.  A lookup is a hash, a probe or two and one
// comparison of whole keys, however long the table; keys match only when
// they are equal byte for byte.  The keys are not copied: they have to
// outlive the index.
class KeyIndex {
 public:
  // Marks the end of a key's entries, and a key that has none.
  static constexpr std::size_t none = SIZE_MAX;

  // Room for the chain of count entries.  The slots grow with the keys
  // instead, as a file's keys are often far fewer than its entries.
  void reserve(std::size_t count) { next_.reserve(count); }
  void clear();
  // Adds the next entry, whose index is the number added before it.
  void add(const char* key);
  std::size_t size() const { return next_.size(); }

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

  // One per key; key is null in a free slot.
  struct Slot {
    const char* key = nullptr;
    std::uint32_t hash = 0;
    Index first = end;
    Index last = end;
  };

  static std::uint32_t hash_of(const char* key);
  // Where the slot is that holds key, or the free slot where it would go.
  std::size_t place_of(const char* key, std::uint32_t hash) const;
  // Enough slots to keep a quarter of them free with keys keys.
  void make_room(std::size_t keys);

  // A power of two of them; a hash's top bits choose its first slot.
  std::vector<Slot> slots_;
  int shift_ = 0;
  std::size_t keys_ = 0;
  // Beside each entry, the next one with its key.
  std::vector<Index> next_;
};

}  // namespace strings

#endif  // CULTURE_STRINGS_KEY_INDEX_H_
