#include "generation/profile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generation/dice.h"

namespace generation {
namespace {

std::string profile_bytes() {
  std::string bytes;
  for (int position = 1; position <= 10; ++position)
    bytes += static_cast<char>(profile_byte(position));
  return bytes;
}

std::vector<int> next_rolls(int count) {
  std::vector<int> rolls;
  for (int i = 0; i < count; ++i) rolls.push_back(roll_die(6));
  return rolls;
}

// How many dice generate_profile drew: the count after which the plain
// sequence goes on as it does after the profile.
int dice_drawn_by_profile(std::int16_t seed) {
  seed_dice(seed);
  generate_profile();
  std::vector<int> after = next_rolls(12);
  for (int drawn = 0; drawn <= 20; ++drawn) {
    seed_dice(seed);
    next_rolls(drawn);
    if (next_rolls(12) == after) return drawn;
  }
  return -1;
}

class ProfileTest : public ::testing::Test {
 protected:
  ProfileTest() {
    dice_reset();
    profile_reset();
  }
};

TEST(ProfileDigit, Encode) {
  struct Case {
    int value;
    char digit;
  };
  for (Case c : {Case{0, '0'},
                 {9, '9'},
                 {10, 'A'},
                 {15, 'F'},
                 {20, 'K'},
                 {35, 'Z'},
                 {36, '['},
                 {-1, '6'},
                 {-2, '5'},
                 {-7, '0'},
                 {-8, '/'},
                 {-10, '-'}})
    EXPECT_EQ(encode_profile_digit(static_cast<std::int16_t>(c.value)), c.digit) << c.value;
}

TEST(ProfileDigit, Decode) {
  struct Case {
    unsigned char digit;
    int value;
  };
  for (Case c : {Case{'0', 0},
                 {'9', 9},
                 {'A', 10},
                 {'K', 20},
                 {'Z', 35},
                 {'a', 42},
                 {'-', 0},
                 {0, 0},
                 {' ', 0},
                 {58, 3},
                 {64, 9},
                 {128, 73},
                 {255, 200}})
    EXPECT_EQ(decode_profile_digit(c.digit), c.value) << int{c.digit};
}

TEST(ProfileDigit, RoundTrip) {
  for (int v = 0; v <= 200; ++v)
    ASSERT_EQ(decode_profile_digit(
                  static_cast<unsigned char>(encode_profile_digit(static_cast<std::int16_t>(v)))),
              v);
  for (int v = -7; v <= -1; ++v)
    ASSERT_EQ(decode_profile_digit(
                  static_cast<unsigned char>(encode_profile_digit(static_cast<std::int16_t>(v)))),
              v + 7);
}

TEST_F(ProfileTest, WorkedExampleFromSeedOne) {
  generate_profile();
  EXPECT_EQ(profile_bytes(), std::string("A658230\0D\0", 10));
  EXPECT_EQ(dice_drawn_by_profile(1), 15);
}

TEST_F(ProfileTest, WorkedExampleFromSeedZero) {
  seed_dice(0);
  generate_profile();
  EXPECT_EQ(profile_bytes(), std::string("A3158CC\0C\0", 10));
}

// Seeds whose first profile has size 0 and size 1, found by search so the
// tests do not depend on a guess.
std::int16_t seed_with_size(char size_digit) {
  for (int seed = 0; seed < 65536; ++seed) {
    seed_dice(static_cast<std::int16_t>(seed));
    generate_profile();
    if (profile_byte(size) == size_digit) return static_cast<std::int16_t>(seed);
  }
  return -1;
}

TEST_F(ProfileTest, SmallWorldsDrawFewerDice) {
  std::int16_t no_size = seed_with_size('0');
  ASSERT_NE(no_size, -1);
  seed_dice(no_size);
  generate_profile();
  EXPECT_EQ(profile_byte(atmosphere), '0');
  EXPECT_EQ(profile_byte(hydrographics), '0');
  EXPECT_EQ(dice_drawn_by_profile(no_size), 11);

  std::int16_t tiny = seed_with_size('1');
  ASSERT_NE(tiny, -1);
  seed_dice(tiny);
  generate_profile();
  EXPECT_EQ(profile_byte(hydrographics), '0');
  EXPECT_EQ(dice_drawn_by_profile(tiny), 13);
}

TEST_F(ProfileTest, RolledProfilesStayInTheirAlphabets) {
  for (int seed = 0; seed < 2000; ++seed) {
    seed_dice(static_cast<std::int16_t>(seed));
    generate_profile();
    ASSERT_GE(profile_byte(port_class), 'A');
    ASSERT_LE(profile_byte(port_class), 'E');
    ASSERT_EQ(profile_byte(8), 0);
    ASSERT_EQ(profile_byte(10), 0);
    for (ProfilePosition position :
         {size, atmosphere, hydrographics, population, government, law_level, tech_level}) {
      unsigned char c = profile_byte(position);
      ASSERT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'K')) << seed << " " << position;
    }
  }
}

TEST_F(ProfileTest, FixOverlaysFromTheFirstPosition) {
  fix_profile("C73A957-C");
  EXPECT_TRUE(profile_fixed());
  EXPECT_EQ(profile_bytes(), std::string("C73A957-C\0", 10));
  fix_profile("XY");
  EXPECT_EQ(profile_bytes(), std::string("XY\0A957-C\0", 10));
  fix_profile("");
  EXPECT_EQ(profile_bytes(), std::string("\0Y\0A957-C\0", 10));
}

TEST_F(ProfileTest, LongFixedValueKeepsNineCharacters) {
  fix_profile("ABCDEFGHIJKLMNOP");
  EXPECT_EQ(profile_bytes(), std::string("ABCDEFGHI\0", 10));
}

}  // namespace
}  // namespace generation
