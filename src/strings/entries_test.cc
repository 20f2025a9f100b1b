/*
 * Feeds small string files to a StringFile and checks both the entries it holds and what lookups
 * print. Most tests pass bytes to the fixture's load and then compare the screen output captured
 * by printed_by with the lines expected. One StringFile serves a whole test, so cases run in a
 * loop also need each load to replace what the last one left.
 */
#include "strings/entries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "strings/output.h"
#include "test_support.h"

namespace strings {
namespace {

using test_support::crlf;
using test_support::string_file;

class EntriesTest : public test_support::PlatformTest {
 protected:
  using LookUp = void (*)(const OutputChannels&, const StringFile&, const char*);

  // A failed ASSERT returns from this helper only, so the calling test still goes on.
  void load(std::string bytes) {
    set_string_file(std::move(bytes));
    ASSERT_TRUE(file.load());
  }
  // What a lookup prints; the same lookup again prints the same, so that
  // no lookup leaves anything behind for the next.
  std::string printed_by(LookUp lookup, const char* key) {
    platform.screen_bytes.clear();
    lookup(out, file, key);
    const std::string first = platform.screen_bytes;
    platform.screen_bytes.clear();
    // The repeat can take another path: KeyIndex answers keys of up to fifteen bytes from its
    // memo, and prepared_line already has its text made.
    lookup(out, file, key);
    EXPECT_EQ(platform.screen_bytes, first) << key;
    return first;
  }

  StringFile file;
  // Stands before out, as members are constructed in order and out is built from it.
  RunSettings settings;
  OutputChannels out{settings};
};

TEST_F(EntriesTest, EntryLines) {
  struct Case {
    const char* line;
    bool defines;
    std::string key;
    std::string text;
  };
  // In :a:b:c the second colon is at offset 2, so the key is the one byte before it and the text
  // is b:c; in :: it is at offset 1, which leaves both empty.
  const Case cases[] = {
      {":ic7:first text", true, "ic7", "first text"},
      {":a:b:c", true, "a", "b:c"},
      {"::x", true, "", "x"},
      {":key:", true, "key", ""},
      {"::", true, "", ""},
      {":abc", false, "", ""},
      {":", false, "", ""},
      {" :k:t", false, "", ""},
      {"# comment :k:t", false, "", ""},
      {"", false, "", ""},
  };
  for (const Case& c : cases) {
    // Succeeds for lines that define nothing too, since load counts lines and not entries.
    load(string_file({c.line}));
    ASSERT_EQ(file.entry_count(), c.defines ? 1u : 0u) << c.line;
    if (!c.defines) continue;
    EXPECT_EQ(file.entry_at(0).key, c.key);
    EXPECT_EQ(file.entry_at(0).text, c.text);
  }
}

TEST_F(EntriesTest, FailsWithoutLines) {
  // None of these holds a CR LF, and neither a lone LF nor the end of the file ends a line.
  for (const char* bytes : {"", "a\n:zz0:x\n", ":zz0:no line end"}) {
    set_string_file(bytes);
    EXPECT_FALSE(file.load()) << bytes;
    EXPECT_EQ(file.entry_count(), 0u) << bytes;
  }
  platform.files.clear();
  EXPECT_FALSE(file.load());
}

// A table that was never loaded has no slot at all, not even the end mark.
TEST_F(EntriesTest, IndexingAnEmptyTableDefinesNothing) {
  file.index_entries(LineTable{});
  EXPECT_EQ(file.entry_count(), 0u);
}

TEST_F(EntriesTest, KeysMatchWholeAndWithCase) {
  load(string_file({":IC7:upper", ":ic70:longer", ":ic:shorter", ":ic7:one", ":ic7:two"}));
  EXPECT_EQ(printed_by(print_entry, "ic7"), "one\r\ntwo\r\n");
}

// Keys that agree in their first bytes, short and long: a key matches only
// a key equal to it in full, never one that it begins or that begins it.
TEST_F(EntriesTest, KeysSharingTheirFirstBytes) {
  // Entries 1 and 8 share the key hl15 but lie apart, so finish links them only after sorting. The
  // two abcdefgh keys have equal leading words, which leaves strcmp to tell them apart.
  load(string_file({":hl1:three", ":hl15:four", ":hl150:five", ":hl15x:four x", ":hl:two",
                    "::empty", ":abcdefgh1:long 1", ":abcdefgh2:long 2", ":hl15:four again"}));
  const struct {
    const char* key;
    std::string printed;
  } cases[] = {
      {"hl15", "four\r\nfour again\r\n"},
      {"hl150", "five\r\n"},
      {"hl15x", "four x\r\n"},
      {"hl1", "three\r\n"},
      {"hl", "two\r\n"},
      {"", "empty\r\n"},
      {"abcdefgh2", "long 2\r\n"},
      {"hl151", "Error: String not Found\r\n"},
      {"abcdefgh", "Error: String not Found\r\n"},
      {"h", "Error: String not Found\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(printed_by(print_entry, c.key), c.printed) << c.key;
}

TEST_F(EntriesTest, NotFoundFallback) {
  struct Case {
    std::string file;
    const char* key;
    std::string printed;
  };
  const Case cases[] = {
      {string_file({":zz3:first", ":x:y", ":zz3:second"}), "missing", "first\r\nsecond\r\n"},
      {string_file({":x:y"}), "missing", "Error: String not Found\r\n"},
      {string_file({":x:y"}), "zz3", "Error: String not Found\r\n"},
      {string_file({"no entries here"}), "x", "Error: String not Found\r\n"},
  };
  for (const Case& c : cases) {
    // Each load has to clear the index's memo: zz3 is entry 0 in the first file, and a kept answer
    // would lead to the second file's x entry.
    load(c.file);
    EXPECT_EQ(printed_by(print_entry, c.key), c.printed) << c.key;
  }
}

TEST_F(EntriesTest, Topics) {
  load(string_file(
      {":hp:one", ":h:short", ":hq:other", ":hp1:two", ":hpx:three", ":HP:upper", ":zz3:none"}));
  EXPECT_EQ(printed_by(print_topic, "hp"), "one\r\ntwo\r\nthree\r\n");
  EXPECT_EQ(printed_by(print_topic, "hpzzz"), "one\r\ntwo\r\nthree\r\n");
  // strncmp also compares the zero that ends a one-letter topic, so h matches the key h but not hp
  // or hq.
  EXPECT_EQ(printed_by(print_topic, "h"), "short\r\n");
  EXPECT_EQ(printed_by(print_topic, "xy"), "none\r\n");
}

TEST_F(EntriesTest, TopicWithoutNotFoundEntry) {
  load(string_file({":hp:one"}));
  EXPECT_EQ(printed_by(print_topic, "xy"), "Error: String not Found\r\n");
}

void collect(const char* text, void* context) {
  // The cast is unchecked, so context must point to a vector of strings.
  static_cast<std::vector<std::string>*>(context)->emplace_back(text);
}

// The visited texts are exactly the lines that print_entry prints, the
// fallback included.
TEST_F(EntriesTest, VisitingGivesTheTextsThatArePrinted) {
  const struct {
    std::string file;
    const char* key;
    std::vector<std::string> texts;
  } cases[] = {
      {string_file({":ic7:one", ":zz3:none", ":ic7:two"}), "ic7", {"one", "two"}},
      {string_file({":ic7:one", ":zz3:none", ":zz3:again"}), "ic8", {"none", "again"}},
      {string_file({":ic7:one"}), "ic8", {"Error: String not Found"}},
      {string_file({":ic7:"}), "ic7", {""}},
  };
  for (const auto& c : cases) {
    load(c.file);
    std::vector<std::string> texts;
    file.visit_texts(c.key, collect, &texts);
    EXPECT_EQ(texts, c.texts) << c.key;
    std::string lines;
    for (const std::string& text : texts) lines += text + "\r\n";
    EXPECT_EQ(printed_by(print_entry, c.key), lines) << c.key;
  }
}

// A text of one LF prints two line breaks; an LF inside a text breaks it.
TEST_F(EntriesTest, LineFeedsInsideTexts) {
  // Only CR LF ends a line here, so a's text is the single LF before it.
  load(":a:\n\r\n:b:x\ny\r\n");
  EXPECT_EQ(printed_by(print_entry, "a"), "\r\n\r\n");
  EXPECT_EQ(printed_by(print_entry, "b"), crlf("x\ny\n"));
}

}  // namespace
}  // namespace strings
