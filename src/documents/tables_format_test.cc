#include "documents/tables_format.h"

#include <gtest/gtest.h>

#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "documents/format_test_support.h"
#include "strings/keys.h"
#include "strings/locate.h"
#include "test_support.h"

namespace documents {
namespace {

class TablesFormatTest : public FormatTest {
 protected:
  TablesFormatTest() {
    set_string_file(test_support::string_file({
        ":zz3:none",
        ":ha:ic    Contact  2d6",
        ":fe1:Feasts: one",
        ":fe2:two & <b>",
        ":fe2:again",
        ":fe3:",
        ":fe4:\"4\"",
        ":fe5:5",
        ":fe6:6",
        ":pm4:Mechanisation: four",
    }));
    EXPECT_TRUE(strings::load_string_file(file, platform));
  }

  RollTable table(const char* code, int added) {
    for (const RollTable& t : roll_tables(file))
      if (t.aspect == strings::aspect_index(code) && t.added == added) return t;
    ADD_FAILURE() << code << " +" << added;
    return {};
  }

  std::string bytes_of(const RollTable& t) {
    out().clear();
    write_roll_table(platform.screen(), file, t, "culture.str", true);
    return out();
  }

  // The weights of a table's results, in order.
  std::vector<int> weights_of(const RollTable& t) {
    std::vector<int> weights;
    const std::string bytes = bytes_of(t);
    const std::string field = "\"weight\":";
    for (std::size_t at = bytes.find(field); at != std::string::npos;
         at = bytes.find(field, at + 1))
      weights.push_back(std::stoi(bytes.substr(at + field.size())));
    return weights;
  }
};

// Every text of a key in one result, HTML-escaped as the tabletop shows
// it; a key without entries has the not-found text.
TEST_F(TablesFormatTest, OneDieTableWhole) {
  EXPECT_EQ(bytes_of(table("fe", 0)),
            R"({"name":"Feasts","description":"Aspect fe of culture.str: 1d6.","formula":"1d6",)"
            R"("replacement":true,"displayRoll":true,"results":[)"
            R"({"type":"text","text":"Feasts: one","weight":1,"range":[1,1],"drawn":false},)"
            R"({"type":"text","text":"two &amp; &lt;b&gt;<br>again","weight":1,"range":[2,2],)"
            R"("drawn":false},)"
            R"({"type":"text","text":"","weight":1,"range":[3,3],"drawn":false},)"
            R"({"type":"text","text":"&quot;4&quot;","weight":1,"range":[4,4],"drawn":false},)"
            R"({"type":"text","text":"5","weight":1,"range":[5,5],"drawn":false},)"
            R"({"type":"text","text":"6","weight":1,"range":[6,6],"drawn":false}],)"
            R"("flags":{"culture-worlds":{"aspect":"fe","added":0,"string_file":"culture.str"}}})");
}

// The table of a world whose profile adds 3: the formula adds it, and the
// results are the values it can draw.
TEST_F(TablesFormatTest, TableOfAProfileThatAddsWhole) {
  auto result = [](int value, const char* text) {
    const std::string v = std::to_string(value);
    return std::string(R"({"type":"text","text":")") + text + R"(","weight":1,"range":[)" + v +
           "," + v + R"(],"drawn":false})";
  };
  EXPECT_EQ(bytes_of(table("pm", 3)),
            R"({"name":"Mechanisation +3","description":"Aspect pm of culture.str, for a world )"
            R"(whose profile adds 3: 1d6+3. The world profile adds 3 when its tech level (the )"
            R"(ninth character) is above 8; a profile given for the world adds 1 more when its )"
            R"(atmosphere (the third character) is 2, 3, 4, 7 or 9 and its population (the )"
            R"(fifth) is above 8.","formula":"1d6+3","replacement":true,"displayRoll":true,)"
            R"("results":[)" +
                result(4, "Mechanisation: four") + "," + result(5, "none") + "," +
                result(6, "none") + "," + result(7, "none") + "," + result(8, "none") + "," +
                result(9, "none") +
                R"(],"flags":{"culture-worlds":{"aspect":"pm","added":3,)"
                R"("string_file":"culture.str"}}})");
}

// Each value weighs as many of the dice's combinations as give it, so
// that the weights add up to all of them.
TEST_F(TablesFormatTest, WeightsAreTheDiceCombinations) {
  EXPECT_EQ(weights_of(table("sm", 0)), (std::vector<int>{1, 2, 3, 4, 5, 6, 5, 4, 3, 2, 1}));
  const std::vector<int> three = weights_of(table("hl", 0));
  EXPECT_EQ(three, (std::vector<int>{1, 3, 6, 10, 15, 21, 25, 27, 27, 25, 21, 15, 10, 6, 3, 1}));
  EXPECT_EQ(std::accumulate(three.begin(), three.end(), 0), 216);
  EXPECT_EQ(weights_of(table("pm", 4)), std::vector<int>(6, 1));
}

// Tables in roll order, pm's for every sum its checks add; names from the
// texts, the help or the code, and file names that say the same.
TEST_F(TablesFormatTest, NamesAndFileNames) {
  std::vector<std::string> listed;
  for (const RollTable& t : roll_tables(file)) listed.push_back(t.name + " | " + t.file_name);
  // The file names ic by its help and pm and fe by their texts; every other
  // table is named by its aspect's code.
  const std::string ic = test_support::table_file_stem("ic");
  const std::string pm = test_support::table_file_stem("pm");
  const std::map<std::string, std::vector<std::string>> named = {
      {"ic", {"Contact | " + ic + "-contact.json"}},
      {"pm",
       {"Mechanisation | " + pm + "-mechanisation.json",
        "Mechanisation +1 | " + pm + "-mechanisation-plus-1.json",
        "Mechanisation +3 | " + pm + "-mechanisation-plus-3.json",
        "Mechanisation +4 | " + pm + "-mechanisation-plus-4.json"}},
      {"fe", {"Feasts | " + test_support::table_file_stem("fe") + "-feasts.json"}},
  };
  std::vector<std::string> expected;
  for (std::size_t i = 0; i < strings::aspect_count; ++i) {
    const std::string code = strings::aspect_keys[i].code;
    if (auto found = named.find(code); found != named.end()) {
      expected.insert(expected.end(), found->second.begin(), found->second.end());
      continue;
    }
    expected.push_back(code + " | " + test_support::table_file_stem(code) + ".json");
  }
  EXPECT_EQ(listed, expected);
}

// One array, a table to a line, each as write_roll_table writes it.
TEST_F(TablesFormatTest, AllTablesAsOneArray) {
  std::string expected = "[";
  for (const RollTable& t : roll_tables(file))
    expected += (expected.size() > 1 ? ",\n" : "\n") + bytes_of(t);
  expected += "\n]\n";
  out().clear();
  write_tables(platform.screen(), file, "culture.str", true);
  EXPECT_EQ(out(), expected);
  EXPECT_TRUE(out().starts_with(
      "[\n{\"name\":\"Contact\",\"description\":\"Aspect ic of culture.str: 2d6.\","
      "\"formula\":\"2d6\",\"replacement\":true,\"displayRoll\":true,\"results\":[{\"type\":"
      "\"text\",\"text\":\"none\",\"weight\":1,\"range\":[2,2],\"drawn\":false},"));
}

// Names and texts that are not UTF-8 stay valid JSON, and the string
// file's name is HTML in the description but plain in the flags.
TEST_F(TablesFormatTest, BytesThatAreNotUtf8) {
  set_string_file(test_support::string_file({":fe1:F\xe9tes: \xff <i>"}));
  ASSERT_TRUE(strings::load_string_file(file, platform));
  out().clear();
  write_roll_table(platform.screen(), file, table("fe", 0), "a&b\xff.str", false);
  EXPECT_TRUE(
      out().starts_with("{\"name\":\"F\xef\xbf\xbdtes\",\"description\":\"Aspect fe of "
                        "a&amp;b\xef\xbf\xbd.str: 1d6.\","))
      << out();
  EXPECT_NE(out().find("\"text\":\"F\xef\xbf\xbdtes: \xef\xbf\xbd &lt;i&gt;\""), std::string::npos);
  EXPECT_TRUE(out().ends_with("\"string_file\":\"a&b\xef\xbf\xbd.str\"}}}"));
}

// A name is HTML as the texts are, wherever it comes from: the help, as
// here once the label is gone from the lines, or the texts.
TEST_F(TablesFormatTest, NamesAreEscaped) {
  struct Case {
    const char* line;
    const char* code;
    const char* name;
  };
  const Case cases[] = {
      {":ha:ic    <img src=x onerror=alert(1)>  2d6", "ic",
       R"("name":"&lt;img src=x onerror=alert(1)&gt;",)"},
      {":fe1:Rites' Feasts: one", "fe", R"("name":"Rites&#39; Feasts",)"},
  };
  for (const Case& c : cases) {
    set_string_file(test_support::string_file({c.line}));
    ASSERT_TRUE(strings::load_string_file(file, platform));
    const std::string bytes = bytes_of(table(c.code, 0));
    EXPECT_TRUE(bytes.starts_with(std::string("{") + c.name)) << bytes;
  }
}

}  // namespace
}  // namespace documents
