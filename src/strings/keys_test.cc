/*
 * Checks the aspect table from three sides: the range that a code gets from its dice, the full
 * list of keys built from those ranges, and the lookup from code to index.
 */
#include "strings/keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace strings {
namespace {

// n dice give n to 6n; pm's world-profile tests raise it by up to 4.
TEST(Keys, AspectRangesFromTheDice) {
  struct Case {
    const char* code;
    int lowest;
    int highest;
  };
  for (Case c : {Case{"ic", 2, 12}, {"fe", 1, 6}, {"pm", 1, 10}, {"hl", 3, 18}}) {
    const AspectKeys& aspect = aspect_keys[aspect_index(c.code)];
    EXPECT_EQ(aspect.lowest(), c.lowest) << c.code;
    EXPECT_EQ(aspect.highest(), c.highest) << c.code;
  }
}

TEST(Keys, EveryAspectKeyInTableOrder) {
  std::size_t count = 0;
  for (const AspectKeys& aspect : aspect_keys)
    count += static_cast<std::size_t>(aspect.highest() - aspect.lowest() + 1);
  std::vector<std::string> keys = every_aspect_key();
  ASSERT_EQ(keys.size(), count);
  EXPECT_EQ(keys.front(), "ic2");
  EXPECT_EQ(keys[10], "ic12");
  // ic and sm have eleven values each, 2 to 12, so they fill indices 0 to 21 and pm1 lands at 22;
  // pm's ten values end at 31.
  EXPECT_EQ(keys[22], "pm1");
  EXPECT_EQ(keys[31], "pm10");
  EXPECT_EQ(keys[32], "wv2");
  const AspectKeys& last = aspect_keys[aspect_count - 1];
  EXPECT_EQ(keys.back(), last.code + std::to_string(last.highest()));
}

TEST(Keys, AspectIndex) {
  EXPECT_EQ(aspect_index("ic"), 0u);
  EXPECT_EQ(aspect_index("pm"), 2u);
  EXPECT_EQ(aspect_index("hl"), 11u);
  EXPECT_EQ(aspect_index(aspect_keys[aspect_count - 1].code), aspect_count - 1);
  // The whole string has to match, case included, so a prefix or a full key gives aspect_count.
  for (const char* other : {"", "i", "ic7", "IC", "zz"})
    EXPECT_EQ(aspect_index(other), aspect_count) << other;
}

}  // namespace
}  // namespace strings
