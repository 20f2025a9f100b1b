#include "generation/aspects.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "generation/dice.h"
#include "generation/profile.h"
#include "strings/keys.h"
#include "test_support.h"

namespace generation {
namespace {

// The dice and the world profile of one run, as at program start.
class AspectsTest : public ::testing::Test {
 protected:
  std::vector<std::string> keys_after_roll() {
    values = roll_aspect_values(dice, profile, source);
    std::vector<std::string> keys;
    char key[6];
    for (std::size_t i = 0; i < strings::aspect_count; ++i)
      keys.emplace_back(aspect_key(values, i, key));
    return keys;
  }

  int pm_after(std::uint16_t seed) {
    dice.seed(seed);
    return std::stoi(keys_after_roll()[2].substr(2));
  }

  // As -u fixes the profile.
  void fix(const char* value) {
    fix_profile(profile, value);
    source = ProfileSource::given;
  }

  // Back to program start.
  void restart() {
    dice = Dice{};
    profile = Profile{};
    source = ProfileSource::rolled;
  }

  Dice dice;
  Profile profile;
  ProfileSource source = ProfileSource::rolled;
  AspectValues values{};
};

TEST_F(AspectsTest, WorkedExampleFromSeedOne) {
  EXPECT_EQ(keys_after_roll(), test_support::keys_from_seed_one);
}

TEST_F(AspectsTest, WorkedExampleFromSeedZero) {
  dice.seed(0);
  EXPECT_EQ(keys_after_roll(), test_support::keys_from_seed_zero);
}

// As many dice as the table gives the aspects, 29 today.
TEST_F(AspectsTest, OneRollDrawsTheTablesDice) {
  int count = 0;
  for (const strings::AspectKeys& aspect : strings::aspect_keys) count += aspect.dice;
  fix("C73A957-C");
  dice.seed(7);
  roll_aspect_values(dice, profile, source);
  std::int16_t next = dice.roll(6);
  dice.seed(7);
  for (int i = 0; i < count; ++i) dice.roll(6);
  EXPECT_EQ(dice.roll(6), next);
}

// A culture over a given profile keeps it and draws the aspects' dice
// alone; without one it first rolls a profile from the same dice, so that
// it gives what the two steps give one after the other.
TEST_F(AspectsTest, RollOfOneCulture) {
  fix("C73A957-C");
  dice.seed(1);
  const RolledCulture given = roll_culture(dice, profile);
  const std::int16_t after_given = dice.roll(6);
  dice.seed(1);
  const AspectValues alone = roll_aspect_values(dice, profile, ProfileSource::given);
  EXPECT_EQ(given.values, alone);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(given.profile.bytes), 10),
            std::string("C73A957-C\0", 10));
  EXPECT_EQ(dice.roll(6), after_given);
  char key[6];
  EXPECT_STREQ(given.key(2, key), "pm8");

  for (std::uint16_t seed : {std::uint16_t{0}, std::uint16_t{1}, std::uint16_t{4242}}) {
    dice.seed(seed);
    const RolledCulture rolled = roll_culture(dice, std::nullopt);
    dice.seed(seed);
    const Profile first = generate_profile(dice);
    EXPECT_EQ(std::memcmp(rolled.profile.bytes, first.bytes, sizeof first.bytes), 0) << seed;
    EXPECT_EQ(rolled.values, roll_aspect_values(dice, first, ProfileSource::rolled)) << seed;
  }
}

// pm is 4 after seed 1 with nothing added.
TEST_F(AspectsTest, ProfileTestsRaisePm) {
  struct Case {
    const char* profile;  // nullptr: the zero profile, not fixed
    int pm;
  };
  const Case cases[] = {
      {nullptr, 4},     {"", 4},          {"X0000000", 4},     {"X000000-8", 4}, {"X000000-9", 7},
      {"X000000-A", 7}, {"X000000-a", 7}, {"X000000-\xff", 7}, {"C73A957-C", 8}, {"C73A957-8", 5},
      {"C75A957-C", 7}, {"C7AA957-C", 7}, {"C23A9", 5},        {"C43AA", 5},     {"C73A8", 4},
      {"C93A\xc0", 5},  {"X02A9", 5},     {"X04A9", 5},        {"X07A9", 5},     {"X09A9", 5},
      {"X01A9", 4},     {"X08A9", 4},
  };
  for (const Case& c : cases) {
    restart();
    if (c.profile) fix(c.profile);
    EXPECT_EQ(pm_after(1), c.pm) << (c.profile ? c.profile : "(none)");
  }
}

// The same characters in a profile that was not given on the command line
// take the high-tech 3 only.
TEST_F(AspectsTest, AtmosphereTestNeedsAFixedProfile) {
  fix_profile(profile, "C73A957-C");
  EXPECT_EQ(pm_after(1), 7);
}

// A zero byte is no atmosphere, even with a crowd behind it.
TEST_F(AspectsTest, ZeroAtmosphereFailsTheAtmosphereTest) {
  fix("X033A");
  fix("X0");
  ASSERT_EQ(profile.at(atmosphere), 0);
  ASSERT_EQ(profile.at(population), 'A');
  EXPECT_EQ(pm_after(1), 4);
}

TEST_F(AspectsTest, RolledProfileNeverTakesTheAtmosphereBonus) {
  for (std::uint16_t seed = 0; seed < 500; ++seed) {
    dice.seed(seed);
    const RolledCulture culture = roll_culture(dice, std::nullopt);
    ASSERT_LE(culture.values[2], 9);
  }
}

// The values behind the keys that seed 1 gives.
TEST_F(AspectsTest, ValueOfEachAspect) {
  keys_after_roll();
  const std::vector<std::string>& keys = test_support::keys_from_seed_one;
  ASSERT_EQ(keys.size(), strings::aspect_count);
  for (std::size_t i = 0; i < strings::aspect_count; ++i)
    EXPECT_EQ(strings::aspect_keys[i].code + std::to_string(values[i]), keys[i]);
}

// Only pm depends on the world profile, and its note names the positions
// that its two checks read.
TEST_F(AspectsTest, ProfileAdjustmentIsNotedForPmAlone) {
  for (std::size_t i = 0; i < strings::aspect_count; ++i) {
    const char* note = profile_adjustment(i);
    if (std::string_view(strings::aspect_keys[i].code) != "pm") {
      EXPECT_EQ(note, nullptr) << strings::aspect_keys[i].code;
      continue;
    }
    ASSERT_NE(note, nullptr);
    for (const char* phrase : {"adds 3", "tech level", "above 8", "2, 3, 4, 7 or 9", "population"})
      EXPECT_NE(std::string_view(note).find(phrase), std::string_view::npos) << phrase;
  }
}

// Each check's bonus is what a profile that passes it alone adds to seed
// 1's 4, and the bonuses together reach the highest pm key.
TEST_F(AspectsTest, ProfileBonusesAreWhatTheChecksAdd) {
  const std::size_t pm = strings::aspect_index("pm");
  for (std::size_t i = 0; i < strings::aspect_count; ++i) {
    if (i == pm) continue;
    EXPECT_TRUE(profile_bonuses(i).empty()) << strings::aspect_keys[i].code;
  }
  const std::vector<int> bonuses(profile_bonuses(pm).begin(), profile_bonuses(pm).end());
  ASSERT_EQ(bonuses, (std::vector<int>{3, 1}));
  const char* passing_alone[] = {"X000000-9", "X02A9"};
  for (std::size_t check = 0; check < bonuses.size(); ++check) {
    restart();
    fix(passing_alone[check]);
    EXPECT_EQ(pm_after(1), 4 + bonuses[check]) << passing_alone[check];
  }
  EXPECT_EQ(bonuses[0] + bonuses[1], strings::aspect_keys[pm].most_added);
}

TEST_F(AspectsTest, FormatDecimal) {
  struct Case {
    int value;
    const char* text;
  };
  for (Case c : {Case{0, "0"},
                 {7, "7"},
                 {10, "10"},
                 {18, "18"},
                 {100, "100"},
                 {-5, "-5"},
                 {32767, "32767"},
                 {-32767, "-32767"},
                 {10005, "10005"}}) {
    char buffer[8];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_STREQ(format_decimal(static_cast<std::int16_t>(c.value), buffer), c.text);
    EXPECT_EQ(buffer[7], 'x') << "wrote past seven bytes for " << c.value;
  }
}

// A key is the code and at most three characters of the value, within
// six bytes whatever the value.
TEST_F(AspectsTest, AspectKeyOfEveryWidth) {
  struct Case {
    int value;
    const char* key;
  };
  for (Case c : {Case{0, "sm0"},
                 {9, "sm9"},
                 {10, "sm10"},
                 {99, "sm99"},
                 {100, "sm100"},
                 {999, "sm999"},
                 {1234, "sm123"},
                 {-5, "sm-5"},
                 {-32767, "sm-32"}}) {
    AspectValues sm_only{};
    sm_only[1] = static_cast<std::int16_t>(c.value);
    char buffer[7];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_STREQ(aspect_key(sm_only, 1, buffer), c.key);
    EXPECT_EQ(buffer[6], 'x') << "wrote past six bytes for " << c.value;
  }
}

}  // namespace
}  // namespace generation
