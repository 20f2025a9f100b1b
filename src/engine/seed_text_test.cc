#include "engine/seed_text.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Seed, ParsedSeeds) {
  EXPECT_EQ(parse_seed("0").seed, 0);
  EXPECT_EQ(parse_seed("00042").seed, 42);
  EXPECT_EQ(parse_seed("65535").seed, 65535);
  EXPECT_STREQ(parse_seed("65536").problem, "larger than 65535");
  for (const char* bad : {"", "-1", "1x", " 1"}) {
    EXPECT_FALSE(parse_seed(bad).seed) << bad;
    EXPECT_STREQ(parse_seed(bad).problem, "not a decimal number from 0 to 65535") << bad;
  }
}

}  // namespace
}  // namespace engine
