#include "engine/seed_text.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Seed, ParsedSeeds) {
  EXPECT_EQ(*parse_seed("0"), 0);
  EXPECT_EQ(*parse_seed("00042"), 42);
  EXPECT_EQ(*parse_seed("65535"), 65535);
  EXPECT_STREQ(parse_seed("65536").error(), "larger than 65535");
  for (const char* bad : {"", "-1", "1x", " 1"}) {
    ASSERT_FALSE(parse_seed(bad).ok()) << bad;
    EXPECT_STREQ(parse_seed(bad).error(), "not a decimal number from 0 to 65535") << bad;
  }
}

// Every program without a seed of its own takes the same one from the clock.
TEST(SeedFromClock, TheLowSixteenBitsOfTheSeconds) {
  EXPECT_EQ(seed_from_clock(0x12345678), 0x5678);
  EXPECT_EQ(seed_from_clock(65535), 65535);
  EXPECT_EQ(seed_from_clock(65536), 0);
}

}  // namespace
}  // namespace engine
