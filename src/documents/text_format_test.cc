#include "documents/text_format.h"

#include <gtest/gtest.h>

#include "documents/format_test_support.h"

namespace worlds {
namespace {

using TextFormatTest = FormatTest;

// The title and the facts once, then the heading line and the culture as
// culture lays one out: two line breaks, a line per text, two line breaks.
// The heading marks a world of population 0 and one with unknown values.
TEST_F(TextFormatTest, TitleThenEachWorld) {
  TextFormat format(platform.screen());
  format.begin({7, "culture.str", true, "Deneb", "culture-worlds --seed=7 d.tab", 3, false});
  format.world({world, 1, 1, culture});
  World nameless{"", "0102", "X000100-0", 3};
  format.world({nameless, 2, 1, culture});
  World unknown{"Fog", "0103", "X001?00-?", 4};
  format.world({unknown, 3, 1, culture});
  format.end();
  std::string culture_lines = "\n\n";
  for (const std::string& key : keys_from_seed_one) culture_lines += key + "\n";
  culture_lines += "\n\n";
  EXPECT_EQ(out(),
            "Deneb\nBase seed: 7\nString file: culture.str\nWorlds: 3\nCommand: culture-worlds "
            "--seed=7 d.tab\n\nFerr\xc3\xa9 (0101) X000000-0, with few or no people\n" +
                culture_lines + "0102 X000100-0\n" + culture_lines +
                "Fog (0103) X001?00-?, with unknown values\n" + culture_lines);
}

}  // namespace
}  // namespace worlds
