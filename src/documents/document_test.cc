/*
 * Checks the shared text helpers with tables of cases: splitting a label from its line, naming a
 * world with more or less known about it, and picking the columns shown as its facts. The expected
 * strings are exact, blanks and brackets included.
 */
#include "documents/document.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace documents {
namespace {

TEST(SplitLabel, TheWordsBeforeTheFirstColon) {
  struct Case {
    std::string_view line, label, text;
  };
  // The cases with an empty label must give back the whole line as text, leading blanks and colon
  // included; only after a label are the blanks before the text dropped.
  const Case cases[] = {
      {"Contact: Wary: of all.", "Contact", "Wary: of all."},
      {"Kin and clan:\t two", "Kin and clan", "two"},
      {"Ferr\xc3\xa9's - 2:", "Ferr\xc3\xa9's - 2", ""},
      {"no colon here", "", "no colon here"},
      {": empty label", "", ": empty label"},
      {" Contact: leading blank", "", " Contact: leading blank"},
      {"Contact : blank before", "", "Contact : blank before"},
      {"at 12:30 sharp", "", "at 12:30 sharp"},
      {"(No text; see: this)", "", "(No text; see: this)"},
      {"Contact.: a stop", "", "Contact.: a stop"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    LabelledLine split = split_label(c.line);
    EXPECT_EQ(split.label, c.label) << c.line;
    EXPECT_EQ(split.text, c.text) << c.line;
  }
}

// A world is called by its name, else by its region and location.
TEST(WorldDisplayName, NameElseRegionAndLocation) {
  struct Case {
    World world;
    std::string name, heading;
  };
  // The worlds are filled by position: name, location and profile first, the region last. Where
  // the region is left out it stays empty, and the heading shows the location alone.
  const Case cases[] = {
      {{"Ferr\xc3\xa9", "0101", "A788899-C", 1, "Deneb"},
       "Ferr\xc3\xa9",
       "Ferr\xc3\xa9 (Deneb 0101) A788899-C"},
      {{"", "0103", "B000000-0", 2, "Fore"},
       "Fore 0103",
       "Fore 0103 B000000-0, with few or no people"},
      {{"", "0103", "A788899-C", 3}, "0103", "0103 A788899-C"},
      {{"", "", "A788899-C", 4, "Fore"}, "Fore", "Fore A788899-C"},
      {{"", "", "A788899-C", 5}, "", "A788899-C"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(world_display_name(c.world), c.name) << c.heading;
    EXPECT_EQ(world_heading(c.world), c.heading);
  }
}

// The other columns that hold something, in the list's order, or the ones
// chosen, in the choice's order, each once, in any case.
TEST(WorldFacts, ColumnsWithValuesInOrder) {
  World world{"Ferr\xc3\xa9", "0101", "A788899-C", 1};
  world.columns = {{"Remarks", "Ag Ri"}, {"Zone", ""}, {"Bases", "N S"}, {"PBG", "703"}};
  using Names = std::vector<std::string>;
  struct Case {
    std::optional<Names> chosen;
    std::vector<ColumnFact> facts;
  };
  const Case cases[] = {
      {std::nullopt, {{"Remarks", "Ag Ri"}, {"Bases", "N S"}, {"PBG", "703"}}},
      {Names{"pbg", "BASES"}, {{"PBG", "703"}, {"Bases", "N S"}}},
      {Names{"Zone", "Stars", "Remarks", "remarks"}, {{"Remarks", "Ag Ri"}}},
      {Names{}, {}},
  };
  // Starts with a leftover and is reused for each case, so a call that failed to clear it would
  // show.
  std::vector<ColumnFact> facts{{"left", "over"}};
  for (const Case& c : cases) {
    // No choice becomes a null pointer, while an empty choice stays a pointer to an empty list:
    // the first expects every filled column, the last none.
    world_facts(world, c.chosen ? &*c.chosen : nullptr, facts);
    EXPECT_EQ(facts, c.facts);
  }
}

}  // namespace
}  // namespace documents
