#include "strings/key_index.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace strings {
namespace {

// Every entry of key, in order, by the index's chain.
std::vector<std::size_t> chain(const KeyIndex& index, const char* key) {
  std::vector<std::size_t> found;
  for (std::size_t i = index.first(key); i != KeyIndex::none; i = index.after(i))
    found.push_back(i);
  return found;
}

// Every entry of key, in order, by a plain walk of whole-key comparisons.
std::vector<std::size_t> walk(const std::vector<std::string>& keys, const char* key) {
  std::vector<std::size_t> found;
  for (std::size_t i = 0; i < keys.size(); ++i)
    if (std::strcmp(keys[i].c_str(), key) == 0) found.push_back(i);
  return found;
}

// Keys that repeat, keys that agree in their first bytes or differ only in
// case or in a byte above 127, and the empty key; tables of many sizes,
// with and without room reserved, each key once or in runs of up to three
// as a string file groups them, and keys that were never added.  Every
// key must give what the plain walk gives.
TEST(KeyIndex, AgreesWithAPlainWalk) {
  const std::vector<std::string> pool = {"",    "a",         "ic7",      "hl15",  "hl150",
                                         "zz3", "ic70",      "IC7",      "\xe9t", "\xe9",
                                         "hl1", "abcdefgh1", "abcdefgh2"};
  const std::vector<std::string> unknown = {
      "hl151", "abcdefgh", "h", "ic", "\x01", "zz", "a key far too long for the memo"};
  for (std::size_t count : {0u, 1u, 5u, 6u, 7u, 13u, 40u, 200u, 1000u}) {
    for (bool reserved : {false, true}) {
      for (bool in_runs : {false, true}) {
        std::vector<std::string> keys;
        for (std::size_t i = 0; keys.size() < count; ++i) {
          const std::string& base = pool[(i * 7 + i / 3) % pool.size()];
          // Past the pool, most keys are new ones, so the index has to grow.
          const std::string key =
              i < 2 * pool.size() || i % 3 == 0 ? base : base + std::to_string(i);
          for (std::size_t n = in_runs ? i % 3 + 1 : 1; n > 0 && keys.size() < count; --n)
            keys.push_back(key);
        }
        KeyIndex index;
        if (reserved) index.reserve(count);
        for (const std::string& key : keys) index.add(key.c_str());
        index.finish();
        ASSERT_EQ(index.size(), count);
        std::vector<std::string> sought = keys;
        sought.insert(sought.end(), pool.begin(), pool.end());
        sought.insert(sought.end(), unknown.begin(), unknown.end());
        // Twice, the second time from the memo of answers.
        for (int pass = 0; pass < 2; ++pass)
          for (const std::string& key : sought)
            EXPECT_EQ(chain(index, key.c_str()), walk(keys, key.c_str()))
                << count << " " << reserved << " " << in_runs << " " << key << " " << pass;
      }
    }
  }
}

// Many more short keys than the memo has places, so that its places are
// shared, and each key sought just after the keys one byte longer that
// begin with it: a memo that kept a key cut short, or a longer key's
// answer, would give one of them to the shorter key.  Every key has one
// entry, its index.
TEST(KeyIndex, EveryKeyOfAManyTimesFullMemoIsItsOwn) {
  const std::string letters = "abcdefghijklmnopqrstuvwxyz";
  std::vector<std::string> keys;
  for (char a : letters) {
    keys.push_back({a});
    for (char b : letters) {
      keys.push_back({a, b});
      for (char c : letters) keys.push_back({a, b, c});
    }
  }
  KeyIndex index;
  for (const std::string& key : keys) index.add(key.c_str());
  index.finish();
  std::vector<std::size_t> sought;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i].size() == 3) continue;
    for (std::size_t j = i + 1; j < keys.size() && keys[j].size() > keys[i].size(); ++j)
      if (keys[j].size() == keys[i].size() + 1) sought.push_back(j);
    sought.push_back(i);
  }
  for (int pass = 0; pass < 2; ++pass)
    for (std::size_t i : sought)
      ASSERT_EQ(chain(index, keys[i].c_str()), std::vector{i}) << keys[i];
}

// A cleared index is empty again, and what is added afterwards is found at
// its new index: no answer of the memo outlives the keys it was for.
TEST(KeyIndex, ClearStartsAfresh) {
  KeyIndex index;
  for (int i = 0; i < 40; ++i) index.add("k1");
  index.finish();
  EXPECT_EQ(chain(index, "k1").size(), 40u);
  index.clear();
  EXPECT_EQ(index.size(), 0u);
  EXPECT_EQ(index.first("k1"), KeyIndex::none);
  index.add("x");
  index.add("k1");
  index.finish();
  EXPECT_EQ(chain(index, "k1"), std::vector<std::size_t>{1});
}

}  // namespace
}  // namespace strings
