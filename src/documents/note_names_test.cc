#include "documents/note_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace documents {
namespace {

// The stems of the worlds, numbered in this order.
template <std::size_t size>
std::vector<std::string> stems_of(const World (&worlds)[size]) {
  NoteNames names;
  for (std::size_t i = 0; i < size; ++i) names.add(worlds[i], i + 1);
  std::vector<std::string> stems;
  for (std::size_t i = 0; i < size; ++i) stems.push_back(names.stem_of(worlds[i], i + 1));
  return stems;
}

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
      {"rlm\xe2\x80\x8f ls\xe2\x80\xa8 c1\xc2\x85", "rlm- ls- c1-"},
      {"ends. . ", "ends"},
      {"...", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(note_name_text(c.text, 120), c.name) << c.text;
  // Cut at a character's start, never inside one.
  EXPECT_EQ(note_name_text("ab\xc3\xa9", 3), "ab");
}

// Each world gets a stem of its own, told apart by its place or profile;
// repeats are numbered in the order of their lines.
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
  std::vector<std::string> stems = stems_of(worlds);
  EXPECT_EQ(stems, (std::vector<std::string>{"Ferr\xc3\xa9 (0101)", "Twin (0102)", "twin (0102) 2",
                                             "0103", "Cantrel (C566243-9)", "(X000000-0)",
                                             "CON (X000000-0)", "con (X000000-0.txt)",
                                             "index (X000000-0)", "Ferr\xc3\xa9 (Deneb 0101)"}));
}

// No world's note takes the index's name, whatever cut or change of the
// name makes it, and no note is hidden: a name cut to "index" in any case,
// or with a letter that a file system takes for an ASCII one, gets a
// number; dots that begin a stem become "_".
TEST(NoteNames, NeverTheIndexNorHidden) {
  const std::string dots(115, '.');
  const std::string index = "index" + dots;
  const std::string upper = "INDEX" + dots;
  const std::string dotless = "\xc4\xb1ndex" + dots;
  const std::string dot_and_blanks = "." + std::string(130, ' ');
  const World worlds[] = {
      {index, "0102", "A788899-C", 1, "Deneb"},
      {upper, "0103", "A788899-C", 2, "Deneb"},
      {dotless, "0104", "A788899-C", 3, "Deneb"},
      {".hidden", "0105", "A788899-C", 4},
      {"..", "", "X000000-0", 5},
      {dot_and_blanks, "0106", "X000000-0", 6},
      {index, "0107", "A788899-C", 7, "Deneb"},
  };
  std::vector<std::string> stems = stems_of(worlds);
  EXPECT_EQ(stems, (std::vector<std::string>{"index 2", "INDEX 3", "\xc4\xb1ndex 4",
                                             "_hidden (0105)", "__ (X000000-0)", "_", "index 5"}));
}

// Repeats are numbered by the list's name and the line, so that each
// world keeps its stem whichever order the lists come in.
TEST(NoteNames, NumberedByIdentityNotByOrder) {
  const World in_a{"Regina", "0101", "A788899-C", 7, "", "a.tab"};
  const World in_b{"Regina", "0101", "B000000-0", 2, "", "b.tab"};
  const World later_in_a{"regina", "0101", "C566243-9", 9, "", "a.tab"};
  const World a_first[] = {in_a, later_in_a, in_b};
  const World b_first[] = {in_b, in_a, later_in_a};
  EXPECT_EQ(stems_of(a_first),
            (std::vector<std::string>{"Regina (0101)", "regina (0101) 2", "Regina (0101) 3"}));
  EXPECT_EQ(stems_of(b_first),
            (std::vector<std::string>{"Regina (0101) 3", "Regina (0101)", "regina (0101) 2"}));
}

// Stems that differ only in case beyond ASCII or in their normal form
// would be one file on Windows or macOS: they are numbered as repeats.
TEST(NoteNames, FoldedStemsAreRepeats) {
  const World worlds[] = {
      {"\xc3\x89mile", "0101", "A788899-C", 1},   // U+00C9
      {"\xc3\xa9mile", "0101", "A788899-C", 2},   // U+00E9
      {"e\xcc\x81mile", "0101", "A788899-C", 3},  // e and U+0301
      {"\xd0\x99\xd0\xbe\xd0\xb4", "0102", "A788899-C", 4},
      {"\xd0\xb8\xcc\x86\xd0\xbe\xd0\xb4", "0102", "A788899-C", 5},
      {"Emile", "0103", "A788899-C", 6},
  };
  EXPECT_EQ(stems_of(worlds), (std::vector<std::string>{
                                  "\xc3\x89mile (0101)", "\xc3\xa9mile (0101) 2",
                                  "e\xcc\x81mile (0101) 3", "\xd0\x99\xd0\xbe\xd0\xb4 (0102)",
                                  "\xd0\xb8\xcc\x86\xd0\xbe\xd0\xb4 (0102) 2", "Emile (0103)"}));
}

}  // namespace
}  // namespace documents
