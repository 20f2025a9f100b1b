#include "strings/key_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace strings {
namespace {

// Forty keys, so that the blocks of sixteen words and the rest after them
// are all walked.
KeyWords forty_keys(std::vector<std::string>& keys) {
  KeyWords words;
  for (int i = 0; i < 40; ++i) keys.push_back(std::string("k").append(std::to_string(i)));
  for (const std::string& key : keys) words.add(key.c_str());
  return words;
}

TEST(KeyWords, FindsEveryIndexInAndAfterTheBlocks) {
  std::vector<std::string> keys;
  KeyWords words = forty_keys(keys);
  for (std::size_t target : {0u, 15u, 16u, 31u, 32u, 39u}) {
    const char* key = keys[target].c_str();
    KeyWords::Word word = KeyWords::word_of(key, KeyWords::prefix_length(key));
    EXPECT_EQ(words.next(0, word), target);
    EXPECT_EQ(words.next(target, word), target);
    EXPECT_EQ(words.next(target + 1, word), 40u);
  }
  EXPECT_EQ(words.next(0, KeyWords::word_of("zz", 2)), 40u);
}

TEST(KeyWords, WordsOfShortAndLongKeys) {
  EXPECT_EQ(KeyWords::prefix_length(""), 0u);
  EXPECT_EQ(KeyWords::prefix_length("ic7"), 3u);
  EXPECT_EQ(KeyWords::prefix_length("hl15"), 4u);
  EXPECT_EQ(KeyWords::prefix_length("hl150"), 4u);
  EXPECT_EQ(KeyWords::word_of("hl15", 4), KeyWords::word_of("hl150", 4));
  EXPECT_NE(KeyWords::word_of("hl1", 3), KeyWords::word_of("hl15", 4));
  EXPECT_EQ(KeyWords::word_of("", 0), 0u);
}

// Tables of every size around the blocks of both paths, with keys that
// repeat, keys longer than a word and the empty key; every start and every
// key must give what a plain walk gives, by either path.
TEST(KeyWords, BothPathsAgreeWithAPlainWalk) {
  const std::vector<std::string> pool = {"", "a", "ic7", "hl15", "hl150", "zz3", "ic70", "IC7"};
  for (std::size_t count : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 33u, 63u, 64u, 65u, 100u}) {
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < count; ++i) keys.push_back(pool[(i * 7 + i / 3) % pool.size()]);
    KeyWords words;
    std::vector<KeyWords::Word> plain;
    for (const std::string& key : keys) {
      words.add(key.c_str());
      plain.push_back(KeyWords::word_of(key.c_str(), KeyWords::prefix_length(key.c_str())));
    }
    ASSERT_EQ(words.size(), count);
    for (const std::string& key : pool) {
      KeyWords::Word word = KeyWords::word_of(key.c_str(), KeyWords::prefix_length(key.c_str()));
      for (std::size_t from = 0; from <= count; ++from) {
        std::size_t expected = from;
        while (expected < count && plain[expected] != word) ++expected;
        EXPECT_EQ(words.next(from, word), expected) << count << " " << key << " " << from;
        EXPECT_EQ(words.next_portable(from, word), expected) << count << " " << key << " " << from;
      }
    }
  }
}

// Cleared words are empty again, and what is added afterwards is found
// at its new index.
TEST(KeyWords, ClearStartsAfresh) {
  KeyWords words;
  for (int i = 0; i < 40; ++i) words.add("k1");
  words.clear();
  EXPECT_EQ(words.size(), 0u);
  EXPECT_EQ(words.next(0, KeyWords::word_of("k1", 2)), 0u);
  words.add("x");
  words.add("k1");
  EXPECT_EQ(words.next(0, KeyWords::word_of("k1", 2)), 1u);
}

}  // namespace
}  // namespace strings
