#include "documents/rerolls.h"

#include <gtest/gtest.h>

#include "generation/profile.h"
#include "strings/keys.h"

namespace documents {
namespace {

constexpr std::size_t ic = strings::aspect_index("ic");
constexpr std::size_t pm = strings::aspect_index("pm");
constexpr std::size_t hl = strings::aspect_index("hl");

generation::Profile given(const char* text) {
  generation::Profile profile;
  generation::fix_profile(profile, text);
  return profile;
}

// Worked out from the bytes, as "4242", 0x1F, "2", 0x1F, "ic", 0x1F, "1":
// FNV-1a gives 0x0A97C341, and 0x0A97 XOR 0xC341 is 51670; the dice
// started there give the sums below.
TEST(Rerolls, SeedAndValueOfTheRule) {
  struct Case {
    CultureOrigin origin;
    std::size_t aspect;
    std::size_t n;
    std::uint16_t seed;
    std::int16_t value;
  };
  const generation::Profile plain = given("X000000-0");
  for (const Case& c : {Case{{4242, 2}, ic, 1, 51670, 10}, Case{{4242, 2}, ic, 2, 47391, 8},
                        Case{{0, 1}, pm, 1, 19858, 6}, Case{{65535, 1000}, hl, 7, 19795, 4}}) {
    EXPECT_EQ(reroll_seed(c.origin, {c.aspect, c.n}), c.seed) << c.n;
    EXPECT_EQ(reroll_value(c.origin, {c.aspect, c.n}, plain, generation::ProfileSource::given),
              c.value);
  }
}

// Mechanisation re-rolled keeps the profile's rule: 3 more at a tech level
// above 8, and 1 more for thin air over many people only where the profile
// was given for the world.
TEST(Rerolls, MechanisationKeepsTheProfilesRule) {
  const CultureOrigin origin{0, 1};
  using generation::ProfileSource;
  EXPECT_EQ(reroll_value(origin, {pm, 1}, given("A788899-C"), ProfileSource::given), 9);
  EXPECT_EQ(reroll_value(origin, {pm, 1}, given("C73A957-C"), ProfileSource::given), 10);
  EXPECT_EQ(reroll_value(origin, {pm, 1}, given("C73A957-C"), ProfileSource::rolled), 9);
}

TEST(Rerolls, EachPartOfTheOriginCounts) {
  const std::uint16_t base = reroll_seed({7, 1}, {ic, 1});
  EXPECT_NE(reroll_seed({8, 1}, {ic, 1}), base);
  EXPECT_NE(reroll_seed({7, 2}, {ic, 1}), base);
  EXPECT_NE(reroll_seed({7, 1}, {ic + 1, 1}), base);
  EXPECT_NE(reroll_seed({7, 1}, {ic, 2}), base);
  // The separators keep the number's digits from sliding into n.
  EXPECT_NE(reroll_seed({7, 11}, {ic, 1}), reroll_seed({7, 1}, {ic, 11}));
}

}  // namespace
}  // namespace documents
