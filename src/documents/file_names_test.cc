#include "documents/file_names.h"

#include <gtest/gtest.h>

namespace documents {
namespace {

TEST(FileNamesTest, WordsOfText) {
  struct Case {
    const char* text;
    std::size_t max_bytes;
    const char* words;
  };
  const Case cases[] = {
      {"Mechanisation", 40, "mechanisation"},
      {"Rites & Feasts", 40, "rites-feasts"},
      {"  CON: *?\"<>|/\\ .", 40, "con"},
      {"Ferr\xc3\xa9 Dress.", 40, "ferr-dress"},
      {"\xc3\xa9\xc3\xa9", 40, ""},
      {"", 40, ""},
      {"Law and Order", 9, "law-and"},
      {"Law and Order", 7, "law-and"},
      {"Law and Order", 6, "law"},
      {"Lawandorder", 4, "lawa"},
  };
  // "law-and-order" has hyphens at 3 and 7. Limits of 9 and 7 both cut at 7, as the search
  // includes the limit itself; 6 falls back to 3. "lawandorder" has no hyphen, so it is cut
  // mid-word.
  for (const Case& c : cases) EXPECT_EQ(file_name_words(c.text, c.max_bytes), c.words) << c.text;
}

// A backslash ends a folder's name only where the system says it
// separates, as on Windows; on POSIX systems it is the name's own byte.
TEST(FileNamesTest, NameInFolder) {
  struct Case {
    const char* folder;
    const char* separators;
    const char* joined;
  };
  const Case cases[] = {
      {"tables", "/", "tables/01-ic.json"},
      {"tables/", "/", "tables/01-ic.json"},
      {"/", "/", "/01-ic.json"},
      {"notes\\", "/", "notes\\/01-ic.json"},
      {"a\\b", "/", "a\\b/01-ic.json"},
      {"tables", "/\\", "tables/01-ic.json"},
      {"C:\\tables\\", "/\\", "C:\\tables\\01-ic.json"},
      {"C:\\tables/", "/\\", "C:\\tables/01-ic.json"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(name_in_folder(c.folder, "01-ic.json", c.separators), c.joined) << c.folder;
}

}  // namespace
}  // namespace documents
