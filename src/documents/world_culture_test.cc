#include "documents/world_culture.h"

#include <gtest/gtest.h>

#include "documents/format_test_support.h"
#include "generation/profile.h"
#include "strings/locate.h"

namespace documents {
namespace {

using CultureTest = FormatTest;

TEST_F(CultureTest, KeysValuesAndTexts) {
  ASSERT_EQ(culture.size(), keys_from_seed_one.size());
  for (std::size_t i = 0; i < culture.size(); ++i) {
    EXPECT_EQ(culture[i].key, keys_from_seed_one[i]);
    EXPECT_EQ(std::string(culture[i].code) + std::to_string(culture[i].value),
              keys_from_seed_one[i]);
    ASSERT_EQ(culture[i].texts.size(), 1u);
    EXPECT_EQ(std::string(culture[i].texts[0]), keys_from_seed_one[i]);
  }
}

// As -u fixes it: given, and the atmosphere test enabled, so that C73A957-C
// adds 4 to pm's die of 4.
TEST_F(CultureTest, FixesTheProfileAsMinusUDoes) {
  roll_world_culture("C73A957-C", 1, culture);
  EXPECT_EQ(culture.profile().at(9), 'C');
  EXPECT_EQ(std::string(culture[2].key), "pm8");
}

// An unknown value is an absent one: no test on it succeeds, where "?"
// as a byte would pass the high-tech and the population test.  Each world
// follows the one before, whose profile leaves nothing behind.  pm's die
// is 4 after seed 1.
TEST_F(CultureTest, UnknownValuesRaiseNothing) {
  struct Case {
    const char* profile;
    const char* pm;
  };
  const Case cases[] = {
      {"C73A957-C", "pm8"}, {"C73A957-?", "pm5"}, {"C73A?57-C", "pm7"},
      {"C73A?57-?", "pm4"}, {"C7?A957-C", "pm7"}, {"A788899-?", "pm4"},
      {"?????????", "pm4"}, {"C73A957-C", "pm8"}, {"?73A9?\?-C", "pm8"},
  };
  for (const Case& c : cases) {
    roll_world_culture(c.profile, 1, culture);
    EXPECT_EQ(std::string(culture[2].key), c.pm) << c.profile;
  }
  EXPECT_EQ(culture.profile().at(1), 0);
}

// Every value the dice give, over every seed and with the most that the
// profile adds, is one of its row's and below the limit of the tables.
TEST_F(CultureTest, ValueLimitCoversEveryRoll) {
  for (const strings::AspectKeys& aspect : strings::aspect_keys)
    EXPECT_LT(static_cast<std::size_t>(aspect.highest()), value_limit) << aspect.code;
  for (const char* profile : {"X000000-0", "X02A9AA-F"}) {
    for (unsigned seed = 0; seed <= 0xffff; ++seed) {
      roll_world_culture(profile, static_cast<std::uint16_t>(seed), culture);
      for (const AspectTexts& aspect : culture) {
        const strings::AspectKeys& row = strings::aspect_keys[aspect.index];
        ASSERT_GE(aspect.value, row.lowest()) << row.code;
        ASSERT_LE(aspect.value, row.highest()) << row.code;
      }
    }
  }
}

// A missing key gives the not-found texts in its place.
TEST_F(CultureTest, NotFoundFallback) {
  set_string_file(test_support::string_file({":zz3:MISSING", ":ic4:contact"}));
  ASSERT_TRUE(strings::load_string_file(file, platform));
  culture = Culture{file};  // a new string file
  roll_world_culture("X000000-0", 1, culture);
  EXPECT_EQ(std::string(culture[0].texts.at(0)), "contact");
  EXPECT_EQ(std::string(culture[1].texts.at(0)), "MISSING");
}

// A chosen value takes the place of the roll with its key and texts; the
// dice still roll every aspect, so the others keep their values, and a
// value outside an aspect's dice is no choice.
TEST_F(CultureTest, ChosenValuesReplaceOnlyTheirAspects) {
  std::vector<std::int16_t> chosen(strings::aspect_count, 0);
  chosen[2] = 10;  // pm, as high as a profile raises it
  chosen[16] = 2;
  chosen[0] = 13;  // beyond ic's dice
  roll_world_culture("X000000-0", 1, culture, chosen);
  for (std::size_t i = 0; i < culture.size(); ++i) {
    const bool taken = i == 2 || i == 16;
    EXPECT_EQ(culture[i].chosen, taken) << i;
    const std::string key =
        taken ? std::string(culture[i].code) + std::to_string(chosen[i]) : keys_from_seed_one[i];
    EXPECT_EQ(culture[i].key, key);
    ASSERT_EQ(culture[i].texts.size(), 1u);
    EXPECT_EQ(std::string(culture[i].texts[0]), key);
  }
  roll_world_culture("X000000-0", 1, culture);
  for (const AspectTexts& aspect : culture) EXPECT_FALSE(aspect.chosen);
}

}  // namespace
}  // namespace documents
