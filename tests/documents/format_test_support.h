// What the tests of the formats share: a string file whose aspect texts
// are their keys, and one world whose culture is known by hand.
#ifndef CULTURE_TESTS_DOCUMENTS_FORMAT_TEST_SUPPORT_H_
#define CULTURE_TESTS_DOCUMENTS_FORMAT_TEST_SUPPORT_H_

#include <string>
#include <vector>

#include "documents/world_culture.h"
#include "documents/world_list.h"
#include "strings/entries.h"
#include "strings/locate.h"
#include "test_support.h"

namespace documents {

// The keys of a culture from seed 1 with a profile that adds nothing to
// pm: the worked example that every test of the program shares.
using test_support::keys_from_seed_one;

class FormatTest : public test_support::PlatformTest {
 protected:
  FormatTest() {
    set_string_file(test_support::key_echo_file());
    EXPECT_TRUE(strings::load_string_file(file, platform));
    roll_world_culture(world.profile, 1, culture);
  }

  std::string& out() { return platform.screen_bytes; }

  World world{"Ferr\xc3\xa9", "0101", "X000000-0", 2};
  strings::StringFile file;
  Culture culture{file};
};

}  // namespace documents

#endif  // CULTURE_TESTS_DOCUMENTS_FORMAT_TEST_SUPPORT_H_
