#include "strings/key_index.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/fnv1a.h"

namespace strings {

namespace {

// The first eight bytes of key, zero-padded, the first the most
// significant: two keys' words are in the order strcmp gives them, and
// equal words are equal keys unless both keys are eight bytes or longer.
std::uint64_t leading_word(const char* key) {
  std::uint64_t word = 0;
  bool ended = false;
  for (std::size_t i = 0; i < sizeof word; ++i) {
    const unsigned char byte = ended ? 0 : static_cast<unsigned char>(key[i]);
    ended = byte == 0;
    word = word << 8 | std::uint64_t{byte};
  }
  return word;
}

}  // namespace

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

// A string file keeps each key's entries together, so the entries are
// sorted as runs of one key, which are chained as they are found; runs of
// the same key are then ordered, and chained, by their place in the file.
// Each run's leading word settles nearly every comparison of the sort.
void KeyIndex::finish() {
  memo_.fill({});
  next_.assign(keys_.size(), end);
  struct Run {
    std::uint64_t word;
    Index first;
    Index last;
  };
  auto same_key = [this](const Run& a, const Run& b) {
    return a.word == b.word && std::strcmp(keys_[a.first], keys_[b.first]) == 0;
  };
  std::vector<Run> runs;
  runs.reserve(keys_.size());
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    const auto index = static_cast<Index>(i);
    const Run entry{leading_word(keys_[i]), index, index};
    if (i != 0 && same_key(runs.back(), entry)) {
      next_[runs.back().last] = index;
      runs.back().last = index;
    } else {
      runs.push_back(entry);
    }
  }
  std::sort(runs.begin(), runs.end(), [this](const Run& a, const Run& b) {
    if (a.word != b.word) return a.word < b.word;
    const int order = std::strcmp(keys_[a.first], keys_[b.first]);
    return order != 0 ? order < 0 : a.first < b.first;
  });
  firsts_.clear();
  firsts_.reserve(runs.size());
  for (std::size_t r = 0; r < runs.size(); ++r) {
    if (r != 0 && same_key(runs[r - 1], runs[r]))
      next_[runs[r - 1].last] = runs[r].first;
    else
      firsts_.push_back(runs[r].first);
  }
}

// The key asked for is copied, zero-padded to the memo's width, as it is
// hashed, so that a short key costs no call to strlen or strcmp: a memo's
// key matches when the padded bytes are equal.  Each hash has two places,
// the answer last used first, so that two keys asked for in turn that
// share a hash do not keep pushing each other out.
std::size_t KeyIndex::first(const char* key) const {
  char padded[sizeof Memo::key] = {};
  std::uint32_t hash = engine::fnv1a_basis;
  for (std::size_t i = 0; key[i] != '\0'; ++i) {
    if (i + 1 >= sizeof padded) return search(key);
    padded[i] = key[i];
    hash = engine::fnv1a_step(hash, key[i]);
  }
  Memo* pair = &memo_[hash % (memo_size / 2) * 2];
  auto holds = [&padded](const Memo& memo) {
    return memo.used && std::memcmp(memo.key, padded, sizeof padded) == 0;
  };
  if (holds(pair[0])) return pair[0].first;
  if (holds(pair[1])) {
    std::swap(pair[0], pair[1]);
    return pair[0].first;
  }
  pair[1] = pair[0];
  std::memcpy(pair[0].key, padded, sizeof padded);
  pair[0].used = true;
  pair[0].first = search(key);
  return pair[0].first;
}

std::size_t KeyIndex::search(const char* key) const {
  auto at = std::lower_bound(firsts_.begin(), firsts_.end(), key, [this](Index i, const char* k) {
    return std::strcmp(keys_[i], k) < 0;
  });
  if (at == firsts_.end() || std::strcmp(keys_[*at], key) != 0) return none;
  return *at;
}

}  // namespace strings
