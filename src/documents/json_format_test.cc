/*
 * Checks the JSON output against exact text: first the string writer alone, then documents made by
 * begin, world and end on the fixture's captured screen. World, culture and expected keys come
 * from the fixture, and a test that rolls the culture again changes what the worlds written after
 * it hold. The last test turns to the aspect fragments, where two worlds agree in a value but not
 * in how they came by it.
 */
#include "documents/json_format.h"

#include <gtest/gtest.h>

#include "documents/format_test_support.h"
#include "documents/fragments.h"
#include "documents/json_text.h"

namespace documents {
namespace {

using JsonFormatTest = FormatTest;

TEST_F(JsonFormatTest, Strings) {
  struct Case {
    std::string text;
    bool known_utf8;
    std::string json;
  };
  // Each invalid byte gets a U+FFFD of its own, so the cut sequence of two bytes gives two. The
  // NUL case passes its length, 5, since a string made from the literal alone would end at the
  // NUL. \x32 is the digit 2, which written plainly would be read as part of the hex escape before
  // it. The last case must pass unchanged although its characters begin with 0xE2, 0xC2 and 0xD8,
  // the bytes that make hidden_mover_at decode a sequence.
  const Case cases[] = {
      {"plain", true, "\"plain\""},
      {"\"q\" \\ /", true, "\"\\\"q\\\" \\\\ /\""},
      {"a\nb\tc\x01\x1f", true, "\"a\\nb\\tc\\u0001\\u001f\""},
      {"Ferr\xc3\xa9", false, "\"Ferr\xc3\xa9\""},
      {"bad \xe9 byte", false, "\"bad \xef\xbf\xbd byte\""},
      {"cut \xe2\x82", false, "\"cut \xef\xbf\xbd\xef\xbf\xbd\""},
      {std::string("nul\0x", 5), true, "\"nul\\u0000x\""},
      // What could act on a terminal or move the text around it.
      {"del \x7f", true, "\"del \\u007f\""},
      {"csi \xc2\x9b\x32J", false, "\"csi \\u009b2J\""},
      {"\xe2\x80\xaetxt \xe2\x81\xa6\xd8\x9c\xe2\x80\x8f\xe2\x80\xa8", true,
       "\"\\u202etxt \\u2066\\u061c\\u200f\\u2028\""},
      {"euro \xe2\x82\xac \xc2\xa0 \xd8\xa8", false, "\"euro \xe2\x82\xac \xc2\xa0 \xd8\xa8\""},
  };
  for (const Case& c : cases) {
    // Each case starts from an empty capture, so the comparison sees one string alone.
    out().clear();
    put_json_string(platform.screen(), c.text, c.known_utf8);
    EXPECT_EQ(out(), c.json) << c.text;
  }
}

// An empty name is a view that may hold a null pointer: the fragments'
// string output takes it as the screen does.
TEST_F(JsonFormatTest, EmptyStringFromANullView) {
  out().clear();
  std::string made;
  StringOutput fragment(made);
  // A braced list in a range for needs one element type, hence the cast of the first pointer to
  // the base.
  for (console::OutputFile* out :
       {static_cast<console::OutputFile*>(&fragment), &platform.screen()})
    put_json_string(*out, std::string_view(), true);
  EXPECT_EQ(made, "\"\"");
  EXPECT_EQ(out(), "\"\"");
}

TEST_F(JsonFormatTest, Document) {
  JsonFormat format(platform.screen());
  format.begin({4242, "culture.str", true, "Deneb", "culture-worlds --seed=4242 d.tab", 2, false});
  format.world({world, 1, 61458, culture});
  World in_region = world;
  in_region.region = "Deneb";
  in_region.columns = {{"Bases", "N S"}, {"Zone", ""}};
  format.world({in_region, 2, 61458, culture});
  // Without a location, column and row are left out; the question marks in the profile turn
  // unknown_values on.
  World unknown{"Fog", "", "A788?99-?", 3};
  format.world({unknown, 3, 7, culture});
  format.end();
  std::string aspects;
  // A key such as pm4 splits into the code pm, which is also the label here, and the value 4. All
  // three worlds carry the same culture, so one text serves them all.
  for (std::size_t i = 0; i < keys_from_seed_one.size(); ++i) {
    const std::string& key = keys_from_seed_one[i];
    if (i > 0) aspects += ",";
    aspects += "{\"code\":\"" + key.substr(0, 2) + "\",\"label\":\"" + key.substr(0, 2) +
               "\",\"value\":" + key.substr(2) + ",\"key\":\"" + key + "\",\"texts\":[\"" + key +
               "\"]}";
  }
  std::string one =
      "{\"name\":\"Ferr\xc3\xa9\",\"location\":\"0101\",\"column\":1,\"row\":1,\"region\":\"\","
      "\"profile\":"
      "\"X000000-0\",\"seed\":61458,\"unknown_values\":false,\"uninhabited\":true,\"columns\":{},"
      "\"aspects\":[" +
      aspects + "]}";
  std::string two =
      "{\"name\":\"Ferr\xc3\xa9\",\"location\":\"0101\",\"column\":1,\"row\":1,"
      "\"region\":\"Deneb\",\"profile\":"
      "\"X000000-0\",\"seed\":61458,\"unknown_values\":false,\"uninhabited\":true,"
      "\"columns\":{\"Bases\":\"N S\",\"Zone\":\"\"},\"aspects\":[" +
      aspects + "]}";
  std::string three =
      "{\"name\":\"Fog\",\"location\":\"\",\"region\":\"\",\"profile\":\"A788?99-?\",\"seed\":7,"
      "\"unknown_values\":true,\"uninhabited\":false,\"columns\":{},\"aspects\":[" +
      aspects + "]}";
  EXPECT_EQ(out(),
            "{\"title\":\"Deneb\",\"seed\":4242,\"string_file\":\"culture.str\",\"command\":"
            "\"culture-worlds --seed=4242 d.tab\",\"worlds\":[\n" +
                one + ",\n" + two + ",\n" + three + "\n]}\n");
}

TEST_F(JsonFormatTest, NoWorlds) {
  JsonFormat format(platform.screen());
  // The control byte in the title and the backslash in the path show that begin escapes the fields
  // it is given.
  format.begin({0, "dir\\culture.str", true, "\x01", "c", 0, false});
  format.end();
  EXPECT_EQ(
      out(),
      "{\"title\":\"\\u0001\",\"seed\":0,\"string_file\":\"dir\\\\culture.str\",\"command\":\"c\","
      "\"worlds\":[]}\n");
}

// A chosen aspect is a fragment of its own, even with the value that the
// dice gave another world.
TEST_F(JsonFormatTest, OnlyChosenAspectsAreMarked) {
  JsonFormat format(platform.screen());
  format.begin({0, "culture.str", true, "T", "culture-worlds --seed=0 t", 2, false});
  std::vector<std::int16_t> chosen(strings::aspect_count, 0);
  chosen[2] = 4;  // pm, as the dice roll it after seed 1
  roll_world_culture(world.profile, 1, culture, chosen);
  format.world({world, 1, 1, culture});
  // Now the dice give pm the value 4. Reusing the first world's fragment would mark this one as
  // chosen too.
  roll_world_culture(world.profile, 1, culture);
  format.world({world, 2, 1, culture});
  format.end();
  const std::string marked = R"({"code":"pm","label":"pm","value":4,"chosen":true,"key":"pm4",)"
                             R"("texts":["pm4"]})";
  const std::string rolled = R"({"code":"pm","label":"pm","value":4,"key":"pm4","texts":["pm4"]})";
  // The inner search finds the first world's line and the outer one starts a byte later, so second
  // is where the second world begins.
  const std::size_t second = out().find("\n{\"name\"", out().find("\n{\"name\"") + 1);
  // npos is the largest size, so this also fails when the marked aspect is missing altogether.
  EXPECT_LT(out().find(marked), second);
  EXPECT_EQ(out().find(marked, second), std::string::npos);
  EXPECT_GT(out().find(rolled), second);
  // Equal first and last positions mean that the word stands at most once; with the marked aspect
  // found above, exactly once.
  EXPECT_EQ(out().find("chosen"), out().rfind("chosen"));
}

}  // namespace
}  // namespace documents
