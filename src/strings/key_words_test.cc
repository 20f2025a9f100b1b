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

}  // namespace
}  // namespace strings
