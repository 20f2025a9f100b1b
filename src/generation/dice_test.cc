#include "generation/dice.h"

#include <gtest/gtest.h>

#include <vector>

namespace generation {
namespace {

std::vector<int> six_rolls(Dice& dice) {
  std::vector<int> rolls;
  for (int i = 0; i < 6; ++i) rolls.push_back(dice.roll(6));
  return rolls;
}

class DiceTest : public ::testing::Test {
 protected:
  Dice dice;
};

TEST_F(DiceTest, SequenceFromProgramStartAndSeedOne) {
  EXPECT_EQ(six_rolls(dice), (std::vector<int>{3, 1, 4, 4, 4, 2}));
  dice.seed(1);
  EXPECT_EQ(six_rolls(dice), (std::vector<int>{3, 1, 4, 4, 4, 2}));
}

TEST_F(DiceTest, SequenceAfterSeedZero) {
  dice.seed(0);
  EXPECT_EQ(six_rolls(dice), (std::vector<int>{1, 3, 1, 4, 1, 4}));
}

// The highest seed starts from 65535, whose first step gives 0x0CA6E1CC,
// upper half 3238, and 3238 mod 6 + 1 = 5.  Taken as a signed 16-bit number
// and sign-extended it would start from 0xFFFFFFFF instead.
TEST_F(DiceTest, HighestSeedIsNotSignExtended) {
  dice.seed(65535);
  EXPECT_EQ(six_rolls(dice), (std::vector<int>{5, 1, 2, 2, 3, 4}));
}

TEST_F(DiceTest, OneFacedDieStillAdvances) {
  EXPECT_EQ(dice.roll(1), 1);
  std::vector<int> rest;
  for (int i = 0; i < 5; ++i) rest.push_back(dice.roll(6));
  EXPECT_EQ(rest, (std::vector<int>{1, 4, 4, 4, 2}));
}

TEST_F(DiceTest, ResultsStayInRange) {
  for (std::int16_t faces :
       {std::int16_t{1}, std::int16_t{2}, std::int16_t{6}, std::int16_t{20}, std::int16_t{32767}})
    for (int i = 0; i < 1000; ++i) {
      std::int16_t r = dice.roll(faces);
      ASSERT_GE(r, 1);
      ASSERT_LE(r, faces);
    }
}

}  // namespace
}  // namespace generation
