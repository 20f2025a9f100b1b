#include "strings/key_index.h"

#include <cstring>

namespace strings {

void KeyIndex::clear() {
  slots_.clear();
  keys_ = 0;
  next_.clear();
}

void KeyIndex::add(const char* key) {
  make_room(keys_ + 1);
  const std::uint32_t hash = hash_of(key);
  Slot& slot = slots_[place_of(key, hash)];
  const auto index = static_cast<Index>(next_.size());
  if (slot.key == nullptr) {
    slot = {key, hash, index, index};
    ++keys_;
  } else {
    next_[slot.last] = index;
    slot.last = index;
  }
  next_.push_back(end);
}

std::size_t KeyIndex::first(const char* key) const {
  if (slots_.empty()) return none;
  const Slot& slot = slots_[place_of(key, hash_of(key))];
  return slot.key == nullptr ? none : slot.first;
}

// FNV-1a: a few operations per byte, and keys are short.
std::uint32_t KeyIndex::hash_of(const char* key) {
  std::uint32_t hash = 2166136261u;
  for (; *key != '\0'; ++key) {
    hash ^= static_cast<unsigned char>(*key);
    hash *= 16777619u;
  }
  return hash;
}

// Open addressing with linear probing; as a quarter of the slots stay
// free, every walk ends.  One multiplication spreads all of the hash's bits
// into the top ones that choose the first slot.
std::size_t KeyIndex::place_of(const char* key, std::uint32_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  std::size_t at = static_cast<std::uint32_t>(hash * 2654435769u) >> shift_;
  for (;; at = (at + 1) & mask) {
    const Slot& slot = slots_[at];
    if (slot.key == nullptr || (slot.hash == hash && std::strcmp(slot.key, key) == 0)) return at;
  }
}

void KeyIndex::make_room(std::size_t keys) {
  constexpr int hash_bits = 32;
  std::size_t count = slots_.empty() ? 8 : slots_.size();
  while (keys * 4 > count * 3) count *= 2;
  if (count == slots_.size()) return;
  int bits = 0;
  while ((std::size_t{1} << bits) < count) ++bits;
  std::vector<Slot> old(count);
  old.swap(slots_);
  shift_ = hash_bits - bits;
  for (const Slot& slot : old)
    if (slot.key != nullptr) slots_[place_of(slot.key, slot.hash)] = slot;
}

}  // namespace strings
