#include "strings/key_index.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace strings {

void KeyIndex::reserve(std::size_t count) {
  keys_.reserve(count);
  next_.reserve(count);
}

void KeyIndex::clear() {
  keys_.clear();
  firsts_.clear();
  next_.clear();
  memo_.fill({});
}

void KeyIndex::add(const char* key) { keys_.push_back(key); }

void KeyIndex::finish() {
  memo_.fill({});
  std::vector<Index> order(keys_.size());
  std::iota(order.begin(), order.end(), Index{0});
  // Stable, so that each key's entries stay in file order.
  std::stable_sort(order.begin(), order.end(),
                   [this](Index a, Index b) { return std::strcmp(keys_[a], keys_[b]) < 0; });
  next_.assign(keys_.size(), end);
  firsts_.clear();
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (i == 0 || std::strcmp(keys_[order[i - 1]], keys_[order[i]]) != 0)
      firsts_.push_back(order[i]);
    else
      next_[order[i - 1]] = order[i];
  }
}

std::size_t KeyIndex::first(const char* key) const {
  const std::size_t length = std::strlen(key);
  if (length >= sizeof Memo::key) return search(key);
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (std::size_t i = 0; i < length; ++i) {
    hash ^= static_cast<unsigned char>(key[i]);
    hash *= 16777619u;
  }
  Memo& memo = memo_[hash % memo_size];
  if (!memo.used || std::strcmp(memo.key, key) != 0) {
    std::memcpy(memo.key, key, length + 1);
    memo.used = true;
    memo.first = search(key);
  }
  return memo.first;
}

std::size_t KeyIndex::search(const char* key) const {
  auto at = std::lower_bound(firsts_.begin(), firsts_.end(), key, [this](Index i, const char* k) {
    return std::strcmp(keys_[i], k) < 0;
  });
  if (at == firsts_.end() || std::strcmp(keys_[*at], key) != 0) return none;
  return *at;
}

}  // namespace strings
