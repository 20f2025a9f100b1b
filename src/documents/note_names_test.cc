#include "documents/note_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace worlds {
namespace {

TEST(NoteNames, TextThatEverySystemTakes) {
  struct Case {
    const char* text;
    const char* name;
  };
  const Case cases[] = {
      {"Ferr\xc3\xa9", "Ferr\xc3\xa9"},
      {"a/b\\c:d*e?f\"g<h>i|j", "a-b-c-d-e-f-g-h-i-j"},
      {"[[Link]]#^x", "--Link----x"},
      {"tab\there\x01", "tab-here-"},
      {"ends. . ", "ends"},
      {"...", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(note_name_text(c.text, 120), c.name) << c.text;
  // Cut at a character's start, never inside one.
  EXPECT_EQ(note_name_text("ab\xc3\xa9", 3), "ab");
}

// Each world gets a stem of its own, told apart by its place or profile,
// the same in the same list order.
TEST(NoteNames, Stems) {
  const World worlds[] = {
      {"Ferr\xc3\xa9", "0101", "A788899-C", 1},
      {"Twin", "0102", "B000000-0", 2},
      {"twin", "0102", "B000000-0", 3},
      {"", "0103", "X000000-0", 4},
      {"Cantrel", "", "C566243-9", 5},
      {"", "", "X000000-0", 6},
      {"CON", "", "X000000-0", 7},
      {"con", "", "X000000-0.txt", 8},
      {"index", "", "X000000-0", 9},
      {"Ferr\xc3\xa9", "0101", "A788899-C", 10, "Deneb"},
  };
  NoteNames names;
  std::vector<std::string> stems;
  for (const World& world : worlds) stems.push_back(names.stem_of(world));
  EXPECT_EQ(stems, (std::vector<std::string>{
                       "Ferr\xc3\xa9 (0101)", "Twin (0102)", "twin (0102) 2", "0103 (X000000-0)",
                       "Cantrel (C566243-9)", "(X000000-0)", "CON (X000000-0)",
                       "con (X000000-0.txt)", "index (X000000-0)", "Ferr\xc3\xa9 (Deneb 0101)"}));
}

}  // namespace
}  // namespace worlds
