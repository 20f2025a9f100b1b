#include "strings/keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace strings {
namespace {

TEST(Keys, EveryAspectKeyInTableOrder) {
  std::vector<std::string> keys = every_aspect_key();
  ASSERT_EQ(keys.size(), 166u);
  EXPECT_EQ(keys.front(), "ic2");
  EXPECT_EQ(keys[10], "ic12");
  EXPECT_EQ(keys[22], "pm1");
  EXPECT_EQ(keys[31], "pm10");
  EXPECT_EQ(keys[32], "wv2");
  EXPECT_EQ(keys.back(), "at12");
}

TEST(Keys, AspectIndex) {
  EXPECT_EQ(aspect_index("ic"), 0u);
  EXPECT_EQ(aspect_index("pm"), 2u);
  EXPECT_EQ(aspect_index("hl"), 11u);
  EXPECT_EQ(aspect_index("at"), 16u);
  for (const char* other : {"", "i", "ic7", "IC", "zz"}) EXPECT_EQ(aspect_index(other), 17u);
}

}  // namespace
}  // namespace strings
