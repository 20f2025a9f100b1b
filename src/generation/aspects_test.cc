#include "generation/aspects.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "generation/dice.h"
#include "generation/profile.h"
#include "strings/keys.h"
#include "strings/run_settings.h"
#include "support/program_state.h"
#include "test_support.h"

namespace generation {
namespace {

std::vector<std::string> keys_after_roll() {
  roll_aspects();
  std::vector<std::string> keys;
  char key[6];
  for (std::size_t i = 0; i < strings::aspect_count; ++i) keys.emplace_back(aspect_key(i, key));
  return keys;
}

int pm_after(std::uint16_t seed) {
  seed_dice(seed);
  roll_aspects();
  char key[6];
  return std::stoi(aspect_key(2, key) + 2);
}

// As -u fixes the profile.
void fix(const char* profile) {
  fix_profile(profile);
  strings::run_settings_to_write().profile_fixed = true;
}

class AspectsTest : public ::testing::Test {
 protected:
  AspectsTest() { test_support::reset_program_state(); }
  ~AspectsTest() override { test_support::reset_program_state(); }
};

TEST_F(AspectsTest, WorkedExampleFromSeedOne) {
  EXPECT_EQ(keys_after_roll(), test_support::keys_from_seed_one);
}

TEST_F(AspectsTest, WorkedExampleFromSeedZero) {
  seed_dice(0);
  EXPECT_EQ(keys_after_roll(), test_support::keys_from_seed_zero);
}

// As many dice as the table gives the aspects, 29 today.
TEST_F(AspectsTest, OneRollDrawsTheTablesDice) {
  int dice = 0;
  for (const strings::AspectKeys& aspect : strings::aspect_keys) dice += aspect.dice;
  fix("C73A957-C");
  seed_dice(7);
  roll_aspects();
  std::int16_t next = roll_die(6);
  seed_dice(7);
  for (int i = 0; i < dice; ++i) roll_die(6);
  EXPECT_EQ(roll_die(6), next);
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
    test_support::reset_program_state();
    if (c.profile) fix(c.profile);
    EXPECT_EQ(pm_after(1), c.pm) << (c.profile ? c.profile : "(none)");
  }
}

// The same characters in a profile that was not given on the command line
// take the high-tech 3 only.
TEST_F(AspectsTest, AtmosphereTestNeedsAFixedProfile) {
  fix_profile("C73A957-C");
  EXPECT_EQ(pm_after(1), 7);
}

// A zero byte is no atmosphere, even with a crowd behind it.
TEST_F(AspectsTest, ZeroAtmosphereFailsTheAtmosphereTest) {
  fix("X033A");
  fix("X0");
  ASSERT_EQ(profile_byte(atmosphere), 0);
  ASSERT_EQ(profile_byte(population), 'A');
  EXPECT_EQ(pm_after(1), 4);
}

TEST_F(AspectsTest, RolledProfileNeverTakesTheAtmosphereBonus) {
  for (std::uint16_t seed = 0; seed < 500; ++seed) {
    seed_dice(seed);
    generate_profile();
    roll_aspects();
    char key[6];
    int pm = std::stoi(aspect_key(2, key) + 2);
    ASSERT_LE(pm, 9);
  }
}

// The values behind the keys that seed 1 gives.
TEST_F(AspectsTest, ValueOfEachAspect) {
  keys_after_roll();
  const std::vector<std::string>& keys = test_support::keys_from_seed_one;
  ASSERT_EQ(keys.size(), strings::aspect_count);
  for (std::size_t i = 0; i < strings::aspect_count; ++i)
    EXPECT_EQ(strings::aspect_keys[i].code + std::to_string(aspect_value(i)), keys[i]);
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
    test_support::reset_program_state();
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

}  // namespace
}  // namespace generation
