// What the tests of the formats share: a string file whose aspect texts
// are their keys, and one world whose culture is known by hand.
#ifndef CULTURE_WORLDS_FORMAT_TEST_SUPPORT_H_
#define CULTURE_WORLDS_FORMAT_TEST_SUPPORT_H_

#include <string>
#include <vector>

#include "strings/entries.h"
#include "test_support.h"
#include "worlds/world_culture.h"
#include "worlds/world_list.h"

namespace worlds {

// The keys of a culture from seed 1 with a profile that adds nothing to
// pm, as worked out from the dice by hand.
inline const std::vector<std::string> seed_one_keys = {"ic4", "sm8",  "pm4", "wv5", "fe6", "gd4",
                                                       "wa2", "wd6",  "pr4", "bz6", "mo8", "hl15",
                                                       "ol6", "cr10", "ho5", "we4", "at7"};

class FormatTest : public test_support::PlatformTest {
 protected:
  FormatTest() {
    set_string_file(test_support::key_echo_file());
    EXPECT_TRUE(strings::build_entry_table());
    roll_culture(world.profile, 1, culture);
  }

  std::string& out() { return platform.screen_bytes; }

  World world{"Ferr\xc3\xa9", "0101", "X000000-0", 2};
  Culture culture;
};

}  // namespace worlds

#endif  // CULTURE_WORLDS_FORMAT_TEST_SUPPORT_H_
