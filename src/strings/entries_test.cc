#include "strings/entries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "strings/line_sink.h"
#include "strings/load_diagnostics.h"
#include "strings/locate.h"
#include "test_support.h"

namespace strings {
namespace {

using test_support::crlf;
using test_support::string_file;

class EntriesTest : public test_support::PlatformTest {
 protected:
  using LookUp = void (*)(const LineSink&, const StringFile&, const char*);

  void load(std::string bytes) {
    set_string_file(std::move(bytes));
    ASSERT_TRUE(strings::load_string_file(file, platform));
  }
  // What a lookup prints; the same lookup again prints the same, so that
  // no lookup leaves anything behind for the next.
  std::string printed_by(LookUp lookup, const char* key) {
    platform.screen_bytes.clear();
    lookup(out, file, key);
    const std::string first = platform.screen_bytes;
    platform.screen_bytes.clear();
    lookup(out, file, key);
    EXPECT_EQ(platform.screen_bytes, first) << key;
    return first;
  }

  StringFile file;
  FileLines out{platform.screen()};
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
  for (const char* bytes : {"", "a\n:zz0:x\n", ":zz0:no line end"}) {
    set_string_file(bytes);
    EXPECT_FALSE(strings::load_string_file(file, platform)) << bytes;
    EXPECT_EQ(file.entry_count(), 0u) << bytes;
  }
  platform.files.clear();
  EXPECT_FALSE(strings::load_string_file(file, platform));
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
    file.visit_texts(c.key, [&texts](const char* text) { texts.emplace_back(text); });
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

// An aspect key's lines as one run are the bytes that print_entry prints
// for the key, or nothing where they cannot be one run; the key is made
// only at the first call.
TEST_F(EntriesTest, AspectLinesAreWhatTheKeyPrints) {
  constexpr std::size_t ic = 0;
  struct Case {
    const char* what;
    std::string file;
    const char* topic_first;  // printed alone before, or null
    int value;
    std::string lines;
  };
  const Case cases[] = {
      {"one entry", string_file({":ic7:seven", ":ic8:eight"}), nullptr, 7, "seven\r\n"},
      {"entries apart in the file", string_file({":ic7:a", ":ic8:b", ":ic7:c\nd"}), nullptr, 7,
       crlf("a\nc\nd\n")},
      {"printed one by one before", string_file({":ic7:a", ":ic8:b", ":ic7:c"}), "ic", 7, ""},
      {"missing, the not-found entries", string_file({":zz3:none", ":ic7:a", ":zz3:again"}),
       nullptr, 8, "none\r\nagain\r\n"},
      {"missing, the not-found message", string_file({":ic7:a"}), nullptr, 8,
       "Error: String not Found\r\n"},
      {"a value above the aspect's keys", string_file({":ic13:a"}), nullptr, 13, ""},
      {"a value below zero", string_file({":ic-1:a"}), nullptr, -1, ""},
  };
  for (const Case& c : cases) {
    load(c.file);
    if (c.topic_first != nullptr) print_topic(out, file, c.topic_first);
    const std::string key = "ic" + std::to_string(c.value);
    int keys_made = 0;
    auto make_key = [&] {
      ++keys_made;
      return key.c_str();
    };
    EXPECT_EQ(std::string(file.aspect_lines(ic, c.value, make_key)), c.lines) << c.what;
    EXPECT_EQ(std::string(file.aspect_lines(ic, c.value, make_key)), c.lines) << c.what;
    EXPECT_LE(keys_made, 1) << c.what;
    if (!c.lines.empty()) {
      EXPECT_EQ(printed_by(print_entry, key.c_str()), c.lines) << c.what;
    }
  }
}

// A string file made from bytes, as the page makes one, is the one that
// loading the same bytes from culture.str gives: its entries and, when
// it gives no line, every line culture writes of why.
TEST_F(EntriesTest, MadeFromBytesAsLoadedFromItsFile) {
  struct Case {
    std::string bytes;
    std::vector<std::string> failure_lines;  // empty when it loads
  };
  const std::string tells_more = "culture: culture-check \"culture.str\" tells more";
  const Case cases[] = {
      {":zz0:head\r\n:ic3:a:b\r\nplain\r\n:ic3:\r\n", {}},
      {"no entry\r\n", {}},
      {"", {"culture: cannot load \"culture.str\": the file is empty", tells_more}},
      {":zz0:x\n",
       {"culture: cannot load \"culture.str\": no lines, because line ends must be CR LF",
        tells_more}},
      {std::string(1024 * 1024 + 1, '\r'),
       {"culture: cannot load \"culture.str\": larger than 1,048,576 bytes", tells_more}},
  };
  for (const Case& c : cases) {
    const StringFile made(c.bytes);
    set_string_file(c.bytes);
    EXPECT_EQ(strings::load_string_file(file, platform), c.failure_lines.empty()) << c.bytes.size();
    EXPECT_EQ(made.loaded(), file.loaded()) << c.bytes.size();
    ASSERT_EQ(made.entry_count(), file.entry_count()) << c.bytes.size();
    for (std::size_t i = 0; i < made.entry_count(); ++i) {
      EXPECT_STREQ(made.entry_at(i).key, file.entry_at(i).key);
      EXPECT_STREQ(made.entry_at(i).text, file.entry_at(i).text);
    }
    if (c.failure_lines.empty()) continue;
    EXPECT_EQ(load_failure_lines(made.load_record()), c.failure_lines);
    EXPECT_EQ(load_failure_lines(file.load_record()), c.failure_lines);
  }
}

}  // namespace
}  // namespace strings
