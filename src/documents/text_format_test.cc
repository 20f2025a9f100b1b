#include "documents/text_format.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "documents/format_test_support.h"

namespace documents {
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

// The world's other columns that hold something follow its heading, a line
// each, in the list's order or in --columns' order, escaped as the heading
// is; --columns= shows none.
TEST_F(TextFormatTest, FactsUnderTheHeading) {
  world.columns = {{"Remarks", "Ag \x1b[2J Ri"}, {"Zone", ""}, {"Bases", "N S"}, {"Stars", "G2 V"}};
  using Names = std::vector<std::string>;
  struct Case {
    std::optional<Names> chosen;
    std::string facts;
  };
  const Case cases[] = {
      {std::nullopt, "Remarks: Ag \\x1b[2J Ri\nBases: N S\nStars: G2 V\n"},
      {Names{"stars", "ZONE", "Remarks"}, "Stars: G2 V\nRemarks: Ag \\x1b[2J Ri\n"},
      {Names{}, ""},
  };
  std::string culture_lines = "\n\n";
  for (const std::string& key : keys_from_seed_one) culture_lines += key + "\n";
  culture_lines += "\n\n";
  for (const Case& c : cases) {
    out().clear();
    TextFormat format(platform.screen());
    DocumentInfo info{7, "culture.str", true, "Deneb", "culture-worlds d.tab", 1, false};
    info.columns = c.chosen ? &*c.chosen : nullptr;
    format.begin(info);
    format.world({world, 1, 1, culture});
    format.end();
    EXPECT_EQ(out(),
              "Deneb\nBase seed: 7\nString file: culture.str\nWorlds: 1\nCommand: culture-worlds "
              "d.tab\n\nFerr\xc3\xa9 (0101) X000000-0, with few or no people\n" +
                  c.facts + culture_lines);
  }
}

}  // namespace
}  // namespace documents
