#include "documents/missing_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "documents/format_test_support.h"
#include "documents/tables_format.h"
#include "strings/keys.h"
#include "strings/locate.h"

namespace documents {
namespace {

constexpr std::size_t ic = strings::aspect_index("ic");
constexpr std::size_t pm = strings::aspect_index("pm");
constexpr std::size_t fe = strings::aspect_index("fe");
constexpr std::size_t we = strings::aspect_index("we");

const TextPlace document_lines{"line", "lines", "the document"};
const TextPlace json_strings{"string", "strings", "the document"};

struct Added {
  std::size_t aspect;
  int value;
  std::size_t texts;
};

// The keys come in the table's order and then by value, each once, however
// they were met; the first five are named and the rest counted.
TEST(MissingKeysWarning, Wording) {
  const std::string check = "; culture-check \"culture.str\" tells more";
  struct Case {
    std::vector<Added> added;
    const TextPlace& place;
    std::string expected;
  };
  const Case cases[] = {
      {{{fe, 6, 1}},
       document_lines,
       "the string file has no entry for fe6, so 1 line of the document holds the text for a "
       "missing key" +
           check},
      {{{we, 1, 2}, {fe, 6, 2}, {ic, 3, 2}, {fe, 6, 2}},
       document_lines,
       "the string file has no entry for ic3, fe6 and we1, so 8 lines of the document hold the "
       "text for a missing key" +
           check},
      {{{ic, 12, 1}, {ic, 2, 1}, {pm, 10, 1}, {pm, 1, 1}, {fe, 1, 1}, {we, 6, 1}},
       json_strings,
       "the string file has no entry for ic2, ic12, pm1, pm10, fe1 and 1 more key, so 6 strings "
       "of the document hold the text for a missing key" +
           check},
      {{{ic, 2, 1},
        {ic, 3, 1},
        {ic, 4, 1},
        {ic, 5, 1},
        {ic, 6, 1},
        {ic, 7, 1},
        {ic, 8, 1},
        {ic, 9, 1}},
       document_lines,
       "the string file has no entry for ic2, ic3, ic4, ic5, ic6 and 3 more keys, so 8 lines of "
       "the document hold the text for a missing key" +
           check},
  };
  for (const Case& c : cases) {
    MissingKeys missing;
    for (const Added& a : c.added) missing.add({a.aspect, a.value}, a.texts);
    EXPECT_EQ(missing_keys_warning(missing, c.place, "culture.str"), c.expected);
  }
}

// The string file is named as a command line would take it, and nothing
// in its name reaches the terminal.
TEST(MissingKeysWarning, StringFileQuoted) {
  MissingKeys missing;
  missing.add({fe, 6}, 1);
  EXPECT_EQ(missing_keys_warning(missing, {"result", "results", "the tables"}, "my \"odd\x1b.str"),
            "the string file has no entry for fe6, so 1 result of the tables holds the text for a "
            "missing key; culture-check \"my \\x22odd\\x1b.str\" tells more");
  EXPECT_EQ(no_entry_error("/usr/share/games/culture/culture.str"),
            "the string file holds no entry (no line of the form :KEY:TEXT), so every text would "
            "be missing; nothing written; culture-check \"/usr/share/games/culture/culture.str\" "
            "tells more");
}

using MissingKeysTest = FormatTest;

// Only an entry under the key itself is the key's: the fallback's "zz3"
// entries answer a lookup, but lack it as much as no entry does.
TEST_F(MissingKeysTest, LackedKeysAndTheirFallback) {
  set_string_file(test_support::string_file({":zz3:a", ":ic3:x", ":zz3:b"}));
  ASSERT_TRUE(strings::load_string_file(file, platform));
  EXPECT_FALSE(lacks_key(file, "ic3"));
  EXPECT_TRUE(lacks_key(file, "ic4"));
  EXPECT_TRUE(lacks_key(file, "ic"));
  EXPECT_EQ(fallback_text_count(file), 2u);
  set_string_file(test_support::string_file({":ic3:x"}));
  ASSERT_TRUE(strings::load_string_file(file, platform));
  EXPECT_EQ(fallback_text_count(file), 1u);
}

// Every roll counts each key it lacks, with every text of the fallback.
TEST_F(MissingKeysTest, CulturesCountWhatTheyLack) {
  std::string bytes = test_support::key_echo_file();
  for (const char* gone : {":fe6:fe6\r\n", ":hl15:hl15\r\n"})
    bytes.erase(bytes.find(gone), std::string(gone).size());
  set_string_file(bytes + ":zz3:AGAIN\r\n");
  ASSERT_TRUE(strings::load_string_file(file, platform));
  MissingKeys missing;
  Culture counted(file, &missing);
  roll_world_culture(world.profile, 1, counted);
  roll_world_culture(world.profile, 1, counted);
  EXPECT_EQ(missing.keys(), (std::vector<std::string>{"fe6", "hl15"}));
  EXPECT_EQ(missing.texts(), 8u);
  // A culture that is given nowhere to count counts nothing.
  culture = Culture{file};
  roll_world_culture(world.profile, 1, culture);
  EXPECT_EQ(missing.texts(), 8u);
}

// A key lacked costs one result in every table that rolls its value: pm5
// is in each of pm's four tables, fe6 in fe's one.
TEST_F(MissingKeysTest, TablesCountTheirResults) {
  EXPECT_TRUE(tables_missing_keys(file).empty());
  std::string bytes = test_support::key_echo_file();
  for (const char* gone : {":pm5:pm5\r\n", ":fe6:fe6\r\n"})
    bytes.erase(bytes.find(gone), std::string(gone).size());
  set_string_file(bytes);
  ASSERT_TRUE(strings::load_string_file(file, platform));
  const MissingKeys missing = tables_missing_keys(file);
  EXPECT_EQ(missing.keys(), (std::vector<std::string>{"pm5", "fe6"}));
  EXPECT_EQ(missing.texts(), 5u);
}

}  // namespace
}  // namespace documents
