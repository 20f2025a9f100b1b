#include "control/culture_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/options.h"
#include "test_support.h"

namespace control {
namespace {

using test_support::keys_from_seed_one;
using test_support::keys_from_seed_zero;

// The lines of a culture's aspects from the key echo file: its keys.
std::string aspect_lines(const std::vector<std::string>& keys) {
  std::string out;
  for (const std::string& key : keys) out += key + "\r\n";
  return out;
}

class CultureRunTest : public test_support::PlatformTest {
 protected:
  CultureRunTest() { set_string_file(test_support::key_echo_file()); }
};

TEST_F(CultureRunTest, TheDiceStartFromOneAndRestartFromTheSeed) {
  CultureRun run{platform};
  const std::int16_t first = roll_die(run, 6);
  EXPECT_EQ(first, 3);
  seed_dice(run, 1);
  EXPECT_EQ(roll_die(run, 6), first);
}

// Two runs in one process share nothing: not the dice, not the profile,
// not the settings that the output channels read.
TEST_F(CultureRunTest, RunsAreIndependent) {
  CultureRun quiet{platform};
  CultureRun loud{platform};
  ASSERT_TRUE(build_entry_table(quiet));
  ASSERT_TRUE(build_entry_table(loud));
  seed_dice(quiet, 0);
  fix_world_profile(quiet, "");
  quiet.settings.report_file = platform.create_output("r", {}).value_or(nullptr);
  quiet.settings.report_open = true;
  quiet.settings.silent = true;
  roll_aspects(quiet);
  print_aspects(quiet);
  fix_world_profile(loud, "");
  roll_aspects(loud);
  print_aspects(loud);
  close_report_file(quiet.settings);
  EXPECT_EQ(platform.written["r"], aspect_lines(keys_from_seed_zero));
  EXPECT_EQ(platform.screen_bytes, aspect_lines(keys_from_seed_one));
  EXPECT_FALSE(loud.settings.report_open);
}

// A fixed profile stays for every culture; a rolled one is the run's
// profile after the roll, as the dice gave it.
TEST_F(CultureRunTest, TheWorldProfileOfEachRoll) {
  CultureRun fixed{platform};
  fix_world_profile(fixed, "C73A957-C");
  roll_aspects(fixed);
  roll_aspects(fixed);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(fixed.profile.bytes), 10),
            std::string("C73A957-C\0", 10));

  CultureRun rolled{platform};
  roll_aspects(rolled);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(rolled.profile.bytes), 10),
            std::string("A658230\0D\0", 10));
}

}  // namespace
}  // namespace control
