/*
 * Checks the dice seed at two levels. A table hands read_seed_value its text directly and compares
 * both the seed and the complaint. The fixture then runs the program on a simulated platform with
 * a chosen clock and variable and compares whole screens, so that the seed is seen through its
 * effect on the output.
 */
#include "control/seed.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace control {
namespace {

const char* const clock_note = "; the dice are seeded from the clock";

TEST(Seed, ValuesOfTheVariable) {
  struct Case {
    std::optional<std::string> value;
    std::optional<std::uint16_t> seed;
    std::string complaint;
  };
  const std::string prefix = "culture: CULTURE_SEED=";
  const std::string not_a_number = " ignored: not a decimal number from 0 to 65535";
  // The limit is on the value, not the length, so a long row of zeros before a 7 still gives 7. A
  // bad value is quoted up to 40 bytes, so fifty letters end in dots, and an escape byte, quote or
  // backslash is written in hexadecimal.
  const Case cases[] = {
      {std::nullopt, std::nullopt, ""},
      {"", std::nullopt, ""},
      {"0", 0, ""},
      {"4242", 4242, ""},
      {"65535", 65535, ""},
      {"000000000000000000000007", 7, ""},
      {"65536", std::nullopt, prefix + "\"65536\" ignored: larger than 65535" + clock_note},
      {"99999999999999999999", std::nullopt,
       prefix + "\"99999999999999999999\" ignored: larger than 65535" + clock_note},
      {"-1", std::nullopt, prefix + "\"-1\"" + not_a_number + clock_note},
      {"+1", std::nullopt, prefix + "\"+1\"" + not_a_number + clock_note},
      {" 12", std::nullopt, prefix + "\" 12\"" + not_a_number + clock_note},
      {"12 ", std::nullopt, prefix + "\"12 \"" + not_a_number + clock_note},
      {"0x10", std::nullopt, prefix + "\"0x10\"" + not_a_number + clock_note},
      {"\x1b[2J\"\\", std::nullopt, prefix + "\"\\x1b[2J\\x22\\x5c\"" + not_a_number + clock_note},
      {std::string(50, 'a'), std::nullopt,
       prefix + "\"" + std::string(40, 'a') + "...\"" + not_a_number + clock_note},
  };
  for (const Case& c : cases) {
    SeedValue got = read_seed_value(c.value);
    EXPECT_EQ(got.seed, c.seed) << c.value.value_or("<unset>");
    EXPECT_EQ(got.complaint, c.complaint) << c.value.value_or("<unset>");
  }
}

class SeedRunTest : public test_support::PlatformTest {
 protected:
  SeedRunTest() { set_string_file(test_support::key_echo_file()); }

  std::string screen_of_run(std::int64_t clock, std::optional<std::string> seed) {
    platform.clock = clock;
    // Drops the variable of an earlier run, so that nullopt really means unset.
    platform.environment_variables.clear();
    if (seed) platform.environment_variables["CULTURE_SEED"] = *seed;
    platform.screen_bytes.clear();
    platform.error_bytes.clear();
    platform.input = "yn";
    run({"-n3"});
    return platform.screen_bytes;
  }
};

TEST_F(SeedRunTest, AValidSeedReplacesTheClock) {
  const std::string from_clock = screen_of_run(4242, std::nullopt);
  EXPECT_EQ(screen_of_run(9, "4242"), from_clock);
  // 4242 + 65536 has the same low 16 bits as 4242, so the empty value, which leaves the choice to
  // the clock, gives the same screen.
  EXPECT_EQ(screen_of_run(4242 + 65536, ""), from_clock);
  EXPECT_EQ(platform.error_bytes, "");
  // Without this check, a program that ignored its seed altogether would pass the comparisons
  // above.
  EXPECT_NE(screen_of_run(9, "4243"), from_clock);
}

TEST_F(SeedRunTest, AnInvalidSeedIsReportedAndTheClockUsed) {
  const std::string from_clock = screen_of_run(77, std::nullopt);
  EXPECT_EQ(screen_of_run(77, "seven"), from_clock);
  EXPECT_EQ(platform.error_bytes,
            std::string("culture: CULTURE_SEED=\"seven\" ignored: not a decimal number from 0 to "
                        "65535") +
                clock_note + "\n");
}

}  // namespace
}  // namespace control
