#include "generation/profile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "generation/dice.h"

namespace generation {
namespace {

// The dice and the world profile, as at program start.
class ProfileTest : public ::testing::Test {
 protected:
  std::string profile_bytes() const {
    return std::string(reinterpret_cast<const char*>(world.bytes), 10);
  }

  void roll_profile() { world = generate_profile(dice); }

  std::vector<int> next_rolls(int count) {
    std::vector<int> rolls;
    for (int i = 0; i < count; ++i) rolls.push_back(dice.roll(6));
    return rolls;
  }

  // How many dice generate_profile drew: the count after which the plain
  // sequence goes on as it does after the profile.
  int dice_drawn_by_profile(std::uint16_t seed) {
    dice.seed(seed);
    roll_profile();
    std::vector<int> after = next_rolls(12);
    for (int drawn = 0; drawn <= 20; ++drawn) {
      dice.seed(seed);
      next_rolls(drawn);
      if (next_rolls(12) == after) return drawn;
    }
    return -1;
  }

  Dice dice;
  Profile world;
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

// A profile from its characters; positions after the text hold zero.
Profile profile_of(const char* text) {
  Profile profile;
  for (std::size_t i = 0; text[i] != '\0'; ++i)
    profile.bytes[i] = static_cast<unsigned char>(text[i]);
  return profile;
}

TEST(ProfileRules, PortClassBySum) {
  const std::string by_sum = "XAAABBCCDEEE";  // sums 1 to 12
  for (int sum = 1; sum <= 12; ++sum)
    EXPECT_EQ(port_class_for(sum), by_sum[static_cast<std::size_t>(sum - 1)]) << sum;
}

TEST(ProfileRules, SizePopulationGovernmentLawLevel) {
  struct Case {
    char (*rule)(int);
    int sum;
    char stored;
  };
  for (Case c : {Case{size_for, 2, '0'},
                 {size_for, 7, '5'},
                 {size_for, 12, 'A'},
                 {population_for, 2, '0'},
                 {population_for, 12, 'A'}})
    EXPECT_EQ(c.rule(c.sum), c.stored) << c.sum;
  struct Step {
    char (*rule)(const Profile&, int);
    const char* profile;
    int sum;
    char stored;
  };
  // government: population + sum - 7; law level: government + sum - 7,
  // both on the decoded characters, so that a government stored as "5"
  // for -2 enters the law level as 5.
  for (Step c : {Step{government_for, "XXXX0", 2, '2'},
                 {government_for, "XXXXA", 12, 'F'},
                 {government_for, "XXXX3", 2, '5'},
                 {law_level_for, "XXXXX5", 7, '5'},
                 {law_level_for, "XXXXX2", 2, '4'},
                 {law_level_for, "XXXXXF", 12, 'K'}})
    EXPECT_EQ(c.rule(profile_of(c.profile), c.sum), c.stored) << c.profile << " " << c.sum;
}

TEST(ProfileRules, AtmosphereAndHydrographics) {
  EXPECT_FALSE(atmosphere_rolled(profile_of("X0")));
  EXPECT_TRUE(atmosphere_rolled(profile_of("X1")));
  EXPECT_FALSE(hydrographics_rolled(profile_of("X0")));
  EXPECT_FALSE(hydrographics_rolled(profile_of("X1")));
  EXPECT_TRUE(hydrographics_rolled(profile_of("X2")));
  struct Step {
    char (*rule)(const Profile&, int);
    const char* profile;
    int sum;
    char stored;
  };
  // atmosphere: size + sum - 7; hydrographics: size + sum - 7, less 4
  // when the atmosphere is 1 or less, or 10 or more.
  for (Step c : {Step{atmosphere_for, "X1", 2, '3'},
                 {atmosphere_for, "X5", 7, '5'},
                 {atmosphere_for, "XA", 12, 'F'},
                 {hydrographics_for, "X55", 7, '5'},
                 {hydrographics_for, "X50", 7, '1'},
                 {hydrographics_for, "X51", 7, '1'},
                 {hydrographics_for, "X52", 7, '5'},
                 {hydrographics_for, "X59", 7, '5'},
                 {hydrographics_for, "X5A", 7, '1'},
                 {hydrographics_for, "X5F", 12, '6'},
                 {hydrographics_for, "X31", 6, '5'},
                 {hydrographics_for, "XAA", 12, 'B'},
                 {hydrographics_for, "XA9", 12, 'F'}})
    EXPECT_EQ(c.rule(profile_of(c.profile), c.sum), c.stored) << c.profile << " " << c.sum;
}

// Each row changes one position of a profile that takes no modifier at
// all: port D, size 5, atmosphere 4, hydrographics 0, population 6,
// government 1.
TEST(ProfileRules, TechLevelModifiers) {
  struct Case {
    int position;
    char c;
    int modifier;
  };
  const Case cases[] = {
      {port_class, 'A', 6},
      {port_class, 'B', 4},
      {port_class, 'C', 2},
      {port_class, 'X', -4},
      {port_class, 'E', 0},
      {size, '4', 1},
      {size, '2', 1},
      {size, '1', 2},
      {size, '0', 2},
      {size, '6', 0},
      {atmosphere, '3', 1},
      {atmosphere, '0', 1},
      {atmosphere, '9', 0},
      {atmosphere, 'A', 1},
      {atmosphere, 'F', 1},
      {hydrographics, '9', 1},
      {hydrographics, 'A', 2},
      {hydrographics, '8', 0},
      {hydrographics, 'B', 0},
      {population, '1', 1},
      {population, '5', 1},
      {population, '0', 0},
      {population, '8', 0},
      {population, '9', 2},
      {population, 'A', 4},
      {population, 'B', 0},
      {government, '0', 1},
      {government, '5', 1},
      {government, 'D', -2},
      {government, '4', 0},
      {government, '6', 0},
      {government, 'C', 0},
      {government, 'E', 0},
      {law_level, '0', 0},
      {8, 'A', 0},
  };
  const Profile base = profile_of("D540616");
  ASSERT_EQ(tech_level_modifier(base), 0);
  for (const Case& c : cases) {
    Profile profile = base;
    profile.bytes[c.position - 1] = static_cast<unsigned char>(c.c);
    EXPECT_EQ(tech_level_modifier(profile), c.modifier) << c.position << " " << c.c;
  }
}

// The worked examples: A658230 takes 6 for the port and 1 for the
// population, A3158CC 6 for the port and 1 each for size and atmosphere.
TEST(ProfileRules, TechLevelOfTheWorkedExamples) {
  EXPECT_EQ(tech_level_for(profile_of("A658230"), 6), 'D');
  EXPECT_EQ(tech_level_for(profile_of("A3158CC"), 4), 'C');
  // The lowest tech level: 1 on the die and -2 for the government gives
  // -1, stored as "6".
  EXPECT_EQ(tech_level_for(profile_of("D5406D"), 1), '6');
}

TEST_F(ProfileTest, WorkedExampleFromSeedOne) {
  roll_profile();
  EXPECT_EQ(profile_bytes(), std::string("A658230\0D\0", 10));
  EXPECT_EQ(dice_drawn_by_profile(1), 15);
}

TEST_F(ProfileTest, WorkedExampleFromSeedZero) {
  dice.seed(0);
  roll_profile();
  EXPECT_EQ(profile_bytes(), std::string("A3158CC\0C\0", 10));
}

// Seeds whose first profile has size 0 and size 1, found by search so the
// tests do not depend on a guess.
std::optional<std::uint16_t> seed_with_size(char size_digit) {
  Dice dice;
  for (std::uint32_t seed = 0; seed <= 0xffff; ++seed) {
    dice.seed(static_cast<std::uint16_t>(seed));
    if (generate_profile(dice).at(size) == size_digit) return static_cast<std::uint16_t>(seed);
  }
  return std::nullopt;
}

TEST_F(ProfileTest, SmallWorldsDrawFewerDice) {
  std::optional<std::uint16_t> no_size = seed_with_size('0');
  ASSERT_TRUE(no_size);
  dice.seed(*no_size);
  roll_profile();
  EXPECT_EQ(world.at(atmosphere), '0');
  EXPECT_EQ(world.at(hydrographics), '0');
  EXPECT_EQ(dice_drawn_by_profile(*no_size), 11);

  std::optional<std::uint16_t> tiny = seed_with_size('1');
  ASSERT_TRUE(tiny);
  dice.seed(*tiny);
  roll_profile();
  EXPECT_EQ(world.at(hydrographics), '0');
  EXPECT_EQ(dice_drawn_by_profile(*tiny), 13);
}

TEST_F(ProfileTest, RolledProfilesStayInTheirAlphabets) {
  for (std::uint16_t seed = 0; seed < 2000; ++seed) {
    dice.seed(seed);
    roll_profile();
    ASSERT_GE(world.at(port_class), 'A');
    ASSERT_LE(world.at(port_class), 'E');
    ASSERT_EQ(world.at(8), 0);
    ASSERT_EQ(world.at(10), 0);
    for (ProfilePosition position :
         {size, atmosphere, hydrographics, population, government, law_level, tech_level}) {
      unsigned char c = world.at(position);
      ASSERT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'K')) << seed << " " << position;
    }
  }
}

TEST_F(ProfileTest, FixOverlaysFromTheFirstPosition) {
  fix_profile(world, "C73A957-C");
  EXPECT_EQ(profile_bytes(), std::string("C73A957-C\0", 10));
  fix_profile(world, "XY");
  EXPECT_EQ(profile_bytes(), std::string("XY\0A957-C\0", 10));
  fix_profile(world, "");
  EXPECT_EQ(profile_bytes(), std::string("\0Y\0A957-C\0", 10));
}

TEST_F(ProfileTest, LongFixedValueKeepsNineCharacters) {
  fix_profile(world, "ABCDEFGHIJKLMNOP");
  EXPECT_EQ(profile_bytes(), std::string("ABCDEFGHI\0", 10));
}

// Every "?" becomes the zero byte of an absent value, wherever it stands;
// the rest of the text is kept as given, up to nine characters.
TEST(ProfileUnknowns, AreAbsent) {
  struct Case {
    std::string text;
    std::string bytes;
  };
  const Case cases[] = {
      {"A788899-C", std::string("A788899-C\0", 10)},
      {"A788899-?", std::string("A788899-\0\0", 10)},
      {"C73A?57-C", std::string("C73A\0"
                                "57-C\0",
                                10)},
      {"?100??\?-?", std::string("\0"
                                 "100\0\0\0-\0\0",
                                 10)},
      {"?????????", std::string(10, '\0')},
      {"C7", std::string("C7\0\0\0\0\0\0\0\0", 10)},
      {"ABCDEFGH?JKL", std::string("ABCDEFGH\0\0", 10)},
  };
  for (const Case& c : cases) {
    Profile profile = profile_with_unknowns_absent(c.text);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(profile.bytes), 10), c.bytes) << c.text;
  }
}

// A world's profile replaces the whole profile: nothing of the one before
// stays behind.
TEST_F(ProfileTest, FixWholeProfile) {
  fix_profile(world, "C73A957-C");
  world = profile_with_unknowns_absent("B?");
  EXPECT_EQ(profile_bytes(), std::string("B\0\0\0\0\0\0\0\0\0", 10));
}

}  // namespace
}  // namespace generation
