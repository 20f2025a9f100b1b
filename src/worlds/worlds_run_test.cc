#include "worlds/worlds_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "strings/keys.h"
#include "test_support.h"

namespace worlds {
namespace {

// Two worlds share the name Twin and differ in their hex, so a test can tell whether a world is
// known by its name alone or by name and location. The name with an accent is two bytes of UTF-8
// and must come through unchanged.
const std::string table =
    "Name\tHex\tUWP\nFerr\xc3\xa9\t0101\tA788899-C\nTwin\t0102\tB000000-0\nTwin\t0103\tC73A957-C\n";

class WorldsRunTest : public test_support::PlatformTest {
 protected:
  WorldsRunTest() {
    set_string_file(test_support::key_echo_file());
    platform.files["sector.tsv"] = table;
  }

  int run_worlds_with(std::vector<std::string> arguments) {
    platform.screen_bytes.clear();
    platform.error_bytes.clear();
    std::vector<const char*> argv{"culture-worlds"};
    for (const std::string& a : arguments) argv.push_back(a.c_str());
    argv.push_back(nullptr);
    return run_worlds(platform, static_cast<int>(argv.size() - 1), argv.data());
  }

  // The JSON line of each world, by name and location.
  std::map<std::string, std::string> json_worlds(const std::string& list) {
    // The list stays on the platform under this name, and BaseSeed runs on it again directly.
    platform.files["list"] = list;
    // A fatal ASSERT is possible only in a function that returns void, so a failed run is recorded
    // here and the parsing goes on.
    EXPECT_EQ(run_worlds_with({"--format=json", "list"}), 0);
    std::map<std::string, std::string> worlds;
    std::string_view rest = platform.screen_bytes;
    // Each pass takes one line off the front together with its LF; bytes after the last LF would
    // not be looked at.
    for (std::size_t lf = rest.find('\n'); lf != std::string_view::npos; lf = rest.find('\n')) {
      std::string_view line = rest.substr(0, lf);
      rest.remove_prefix(lf + 1);
      // The line that opens the document starts with the title instead, so this picks out the
      // worlds alone.
      if (!line.starts_with("{\"name\"")) continue;
      // The comma depends on a world's place in the list, since the last one has none. Without
      // this step a world that moved to the end would seem to have changed.
      if (line.ends_with(',')) line.remove_suffix(1);
      // What stands before the profile, name and location, becomes the key; the profile and all
      // after it become the value. The split relies on every world line having a profile member,
      // because substr throws when the start is npos.
      std::size_t end = line.find(",\"profile\"");
      worlds[std::string(line.substr(0, end))] = std::string(line.substr(end));
    }
    return worlds;
  }
};

TEST_F(WorldsRunTest, ListOnStandardInput) {
  platform.input = "A788899-C Ferr\xc3\xa9\n";
  ASSERT_EQ(run_worlds_with({}), 0);
  EXPECT_EQ(platform.error_bytes, "");
  // The command is written with the seed in force even when no option gave one, so the document
  // tells how to make it again.
  const std::string facts =
      "\nBase seed: 0\nString file: culture.str\nWorlds: 1\nCommand: culture-worlds --seed=0";
  // Comparing find with 0 checks that the document begins with this text.
  EXPECT_EQ(
      platform.screen_bytes.find("standard input" + facts + "\n\nFerr\xc3\xa9 A788899-C\n\n\nic"),
      0u);
  std::string from_input = platform.screen_bytes;
  platform.files["named"] = "A788899-C Ferr\xc3\xa9\n";
  ASSERT_EQ(run_worlds_with({"named"}), 0);
  EXPECT_EQ(platform.screen_bytes.find("named" + facts + " named\n\n"), 0u);
  // The title and the command name the source of the list, so they differ; from the first blank
  // line on, both documents must agree byte for byte.
  EXPECT_EQ(platform.screen_bytes.substr(platform.screen_bytes.find("\n\n")),
            from_input.substr(from_input.find("\n\n")));
}

// Worlds of several regions come region by region, each in list order;
// the title names the regions.
TEST_F(WorldsRunTest, WorldsGroupedByRegion) {
  // D has an empty sector. It comes after both regions although E follows it in the list, its
  // heading gives the hex alone, and the title has no entry for it. The columns also stand in
  // another order than in sector.tsv, so they must be found by their headings.
  platform.files["two.tsv"] =
      "Sector\tHex\tName\tUWP\nDeneb\t0101\tA\tA788899-C\nRegina\t0101\tB\tA788899-C\n"
      "Deneb\t0102\tC\tA788899-C\n\t0103\tD\tA788899-C\nRegina\t0104\tE\tA788899-C\n";
  ASSERT_EQ(run_worlds_with({"--format=markdown", "two.tsv"}), 0);
  std::string headings;
  // The pattern is four bytes long, LF included, so the heading's text starts at + 4 and runs to
  // the next LF, which is looked for from at + 1 to pass over the one that was matched.
  for (std::size_t at = platform.screen_bytes.find("\n## "); at != std::string::npos;
       at = platform.screen_bytes.find("\n## ", at + 1))
    headings +=
        platform.screen_bytes.substr(at + 4, platform.screen_bytes.find('\n', at + 1) - at - 4) +
        "|";
  EXPECT_EQ(headings,
            "A (Deneb 0101) A788899-C|C (Deneb 0102) A788899-C|B (Regina 0101) A788899-C|"
            "E (Regina 0104) A788899-C|D (0103) A788899-C|");
  EXPECT_TRUE(platform.screen_bytes.starts_with("# Deneb, Regina\n")) << platform.screen_bytes;
}

// The lines of text that begin with start, each to its end, joined by "|".
std::string lines_starting(std::string_view text, std::string_view start) {
  std::string found;
  for (std::size_t at = text.find(start); at != std::string_view::npos;
       at = text.find(start, at + 1))
    found += std::string(text.substr(at, text.find('\n', at) - at)) + "|";
  return found;
}

// The HTML booklet: each region under a heading with its map, then, where
// it spans subsectors, each subsector's heading, map and worlds, from A to
// P and those off the map last; the worlds are numbered in that order, and
// each map marks them by the aspect that --map-aspect names.
TEST_F(WorldsRunTest, MapsStandBeforeTheirWorlds) {
  platform.files["two.tsv"] =
      "Sector\tHex\tName\tUWP\nDeneb\t0912\tF1\tA788899-C\nRegina\t0101\tR1\tA788899-C\n"
      "Deneb\t0101\tA1\tA788899-C\nDeneb\t3341\tOut\tA788899-C\nDeneb\t0102\tA2\tA788899-C\n";
  ASSERT_EQ(run_worlds_with({"--format=html", "--map-aspect=sm", "two.tsv"}), 0);
  const std::string& page = platform.screen_bytes;
  EXPECT_EQ(platform.error_bytes,
            "culture-worlds: two.tsv: 1 location lies outside 0101-3240 and is left off the map\n");
  EXPECT_EQ(lines_starting(page, "<h2"),
            "<h2 class=\"part\"><bdi>Deneb</bdi></h2>|<h2 class=\"part\">Deneb, subsector A</h2>|"
            "<h2><bdi>A1</bdi> (<bdi>Deneb</bdi> <bdi>0101</bdi>) A788899-C</h2>|"
            "<h2><bdi>A2</bdi> (<bdi>Deneb</bdi> <bdi>0102</bdi>) A788899-C</h2>|"
            "<h2 class=\"part\">Deneb, subsector F</h2>|"
            "<h2><bdi>F1</bdi> (<bdi>Deneb</bdi> <bdi>0912</bdi>) A788899-C</h2>|"
            "<h2 class=\"part\">Off the map</h2>|"
            "<h2><bdi>Out</bdi> (<bdi>Deneb</bdi> <bdi>3341</bdi>) A788899-C</h2>|"
            "<h2 class=\"part\"><bdi>Regina</bdi></h2>|"
            "<h2><bdi>R1</bdi> (<bdi>Regina</bdi> <bdi>0101</bdi>) A788899-C</h2>|");
  EXPECT_EQ(lines_starting(page, "<title id="),
            "<title id=\"map-1-title\">Map of Deneb</title>|"
            "<title id=\"map-2-title\">Map of Deneb, subsector A</title>|"
            "<title id=\"map-3-title\">Map of Deneb, subsector F</title>|"
            "<title id=\"map-4-title\">Map of Regina</title>|");
  EXPECT_NE(page.find("<section id=\"world-1\">\n<h2><bdi>A1</bdi>"), std::string::npos);
  EXPECT_NE(page.find("<a href=\"#world-3\"><title>F1 0912 A788899-C, sm "), std::string::npos);
  EXPECT_EQ(page.find("3341 A788899-C,"), std::string::npos);
  EXPECT_NE(page.find(" (sm)</text>"), std::string::npos);
  EXPECT_NE(page.find("--map-aspect=sm two.tsv</dd>"), std::string::npos);
  EXPECT_EQ(run_worlds_with({"--format=html", "--map-aspect=xx", "two.tsv"}), 2);
  EXPECT_TRUE(platform.error_bytes.starts_with(
      "culture-worlds: --map-aspect=\"xx\": no such aspect (ic, sm, "))
      << platform.error_bytes;
}

// Written to a file, a Markdown document links its map, an SVG file beside
// it that takes the place of no input; a list without a location has no
// map, which is said once.
TEST_F(WorldsRunTest, MarkdownMapBesideItsFile) {
  ASSERT_EQ(run_worlds_with({"--format=markdown", "--output=out.md", "sector.tsv"}), 0);
  EXPECT_EQ(platform.error_bytes, "");
  EXPECT_NE(platform.written["out.md"].find(
                "- Command: culture-worlds --format=markdown --seed=0 sector.tsv\n\n"
                "[![Map of sector.tsv](out-map.svg)](out-map.svg)\n\n## Ferr"),
            std::string::npos);
  EXPECT_TRUE(platform.written["out-map.svg"].starts_with("<?xml version=\"1.0\""));
  EXPECT_NE(platform.written["out-map.svg"].find("<a href=\"out.md\"><title>Twin 0103 "),
            std::string::npos);
  platform.written.clear();
  platform.files["out-map.svg"] = table;
  EXPECT_EQ(run_worlds_with({"--format=markdown", "--output=out.md", "out-map.svg"}), 1);
  EXPECT_EQ(platform.error_bytes,
            "culture-worlds: --output=out-map.svg names the list out-map.svg; refused\n");
  EXPECT_FALSE(platform.written.contains("out-map.svg"));
  EXPECT_FALSE(platform.written.contains("out.md"));
  platform.files["plain"] = "A788899-C Ferr\xc3\xa9\nB000000-0 Twin\n";
  ASSERT_EQ(run_worlds_with({"--format=markdown", "--output=plain.md", "plain"}), 0);
  EXPECT_EQ(platform.error_bytes,
            "culture-worlds: plain: no world has a location; no map drawn of its worlds\n");
  EXPECT_FALSE(platform.written.contains("plain-map.svg"));
  EXPECT_EQ(platform.written["plain.md"].find("!["), std::string::npos);
}

// An output, or the map beside it, that would take the place of the file
// of choices is refused before anything is written, and the file keeps its
// bytes.
TEST_F(WorldsRunTest, OutputNamingTheChoicesIsRefused) {
  const std::string choices = "Hex\tName\tAspect\tValue\n0101\tFerr\xc3\xa9\tpm\t10\n";
  struct Case {
    std::string format;
    std::string choice_file;  // the output's name, or its map's
  };
  const Case cases[] = {{"--format=text", "out.txt"},
                        {"--format=json", "out.txt"},
                        {"--format=markdown", "out.txt"},
                        {"--format=markdown", "out-map.svg"}};
  for (const Case& c : cases) {
    platform.files.erase("out.txt");
    platform.files[c.choice_file] = choices;
    platform.written.clear();
    EXPECT_EQ(
        run_worlds_with({c.format, "--output=out.txt", "--choices=" + c.choice_file, "sector.tsv"}),
        1)
        << c.format;
    EXPECT_EQ(platform.error_bytes, "culture-worlds: --output=" + c.choice_file +
                                        " names the choices " + c.choice_file + "; refused\n")
        << c.format;
    EXPECT_TRUE(platform.written.empty()) << c.format;
    EXPECT_EQ(platform.files[c.choice_file], choices);
    platform.files.erase(c.choice_file);
  }
}

// At a terminal, no list named is a usage error rather than a silent wait;
// "-" names the terminal on purpose.
TEST_F(WorldsRunTest, NoListAtATerminal) {
  platform.input_terminal = true;
  platform.input = "A788899-C Ferr\xc3\xa9\n";
  EXPECT_EQ(run_worlds_with({}), 2);
  EXPECT_EQ(platform.error_bytes,
            "culture-worlds: no world list named, and standard input is a terminal; name a "
            "list, or - to type one (see culture-worlds --help)\n");
  EXPECT_EQ(platform.screen_bytes, "");
  // The terminal matters only when a list is needed and none is named: a dash accepts it, a named
  // list does not use it, and the tables format takes no list.
  ASSERT_EQ(run_worlds_with({"-"}), 0);
  EXPECT_EQ(platform.error_bytes, "");
  ASSERT_EQ(run_worlds_with({"sector.tsv"}), 0);
  ASSERT_EQ(run_worlds_with({"--format=tables"}), 0);
}

// With a warning, which leaves the status as it is.
TEST_F(WorldsRunTest, EmptyListGivesAnEmptyDocument) {
  // A line that starts with # is a comment, so this list is readable and yet has no world.
  platform.files["empty"] = "# nothing yet\n";
  ASSERT_EQ(run_worlds_with({"--format=json", "empty"}), 0);
  // With no world the array opens and closes on the same line, and the whole document is one line.
  EXPECT_EQ(platform.screen_bytes,
            "{\"title\":\"empty\",\"seed\":0,\"string_file\":\"culture.str\",\"command\":"
            "\"culture-worlds --format=json --seed=0 empty\",\"worlds\":[]}\n");
  ASSERT_EQ(run_worlds_with({"--format=markdown", "empty"}), 0);
  EXPECT_EQ(platform.screen_bytes,
            "# empty\n\n- Base seed: 0\n- String file: culture.str\n- Worlds: 0\n- Command: "
            "culture-worlds --format=markdown --seed=0 empty\n");
  // The warning stands here once although two runs gave it, because the second run started with
  // the error bytes cleared.
  EXPECT_EQ(platform.error_bytes,
            "culture-worlds: empty: the list holds no world; the document has none from it\n");
}

// The document describes the list as it was first read: one that grows
// after is written as it was, one whose bytes change fails the run, and
// an output file then keeps its old bytes.
TEST_F(WorldsRunTest, AListThatChangesWhileItIsWritten) {
  const std::string list = "A788899-C Regina\n";
  platform.files["list"] = list;
  ASSERT_EQ(run_worlds_with({"--format=json", "list"}), 0);
  const std::string once = platform.screen_bytes;
  // Opened to be taken in, scanned, then written.
  platform.next_versions["list"] = {list, list + "B000000-0 Grown\n"};
  // The added world lies past the bytes taken in at first, so it neither appears nor counts as a
  // change.
  ASSERT_EQ(run_worlds_with({"--format=json", "list"}), 0);
  EXPECT_EQ(platform.screen_bytes, once);
  EXPECT_EQ(platform.error_bytes, "");

  // Sets the list back, so that this case does not start from the grown version.
  platform.files["list"] = list;
  platform.files["out.json"] = "old";
  // Regino is as long as Regina, so a comparison of lengths would miss this change; the bytes
  // themselves have to be compared.
  platform.next_versions["list"] = {list, "A788899-C Regino\n"};
  EXPECT_EQ(run_worlds_with({"--format=json", "--output=out.json", "list"}), 1);
  EXPECT_EQ(platform.error_bytes, "culture-worlds: list: the list changed while it was read\n");
  EXPECT_EQ(platform.files["out.json"], "old");
}

// A world keeps its culture when the list is reordered, or has worlds
// added or removed; a world of the same name elsewhere gets another.
TEST_F(WorldsRunTest, CulturesStayWhenTheListChanges) {
  std::map<std::string, std::string> before = json_worlds(table);
  ASSERT_EQ(before.size(), 3u);
  // Against the first list the columns and rows change places, the Twin at 0102 goes and New comes
  // in. Two worlds are left to compare, Ferré and the Twin at 0103.
  std::map<std::string, std::string> after = json_worlds(
      "UWP\tName\tHex\nC73A957-C\tTwin\t0103\nE000000-0\tNew\t0201\nA788899-"
      "C\tFerr\xc3\xa9\t0101\n");
  ASSERT_EQ(after.size(), 3u);
  for (const auto& [world, culture] : after) {
    // New has no counterpart in the first list.
    if (world.find("New") != std::string::npos) continue;
    ASSERT_TRUE(before.contains(world)) << world;
    EXPECT_EQ(before[world], culture) << world;
  }
  // The map is sorted by name and then location, so Ferré comes first and the two Twins are the
  // second and third entries.
  auto twins = before.begin();
  EXPECT_NE(std::next(twins)->second, std::next(twins, 2)->second);
}

TEST_F(WorldsRunTest, BaseSeed) {
  std::map<std::string, std::string> zero = json_worlds(table);
  // Setting the variable to 0 is the same as leaving it unset.
  platform.environment_variables["CULTURE_SEED"] = "0";
  EXPECT_EQ(json_worlds(table), zero);
  platform.environment_variables["CULTURE_SEED"] = "4242";
  std::map<std::string, std::string> from_variable = json_worlds(table);
  EXPECT_NE(from_variable, zero);
  // The variable is still set for this run and gone for the next; with the same --seed, both must
  // give the same bytes, the command line in the document included.
  ASSERT_EQ(run_worlds_with({"--format=json", "--seed=4242", "list"}), 0);
  platform.environment_variables.erase("CULTURE_SEED");
  std::string from_option = platform.screen_bytes;
  ASSERT_EQ(run_worlds_with({"--format=json", "--seed=4242", "list"}), 0);
  EXPECT_EQ(platform.screen_bytes, from_option);
  EXPECT_NE(from_option.find("\"seed\":61458"), std::string::npos);
  // A value that is no number brings a warning and the seed 0, not a failure, so the cultures are
  // those of the first run.
  platform.environment_variables["CULTURE_SEED"] = "x";
  EXPECT_EQ(json_worlds(table), zero);
  EXPECT_EQ(platform.error_bytes,
            "culture-worlds: CULTURE_SEED=\"x\" ignored: not a decimal number from 0 to 65535; "
            "the base seed is 0\n");
}

TEST_F(WorldsRunTest, BadListsWriteNothing) {
  // The profile has six characters before the dash where seven are needed.
  platform.files["bad.tsv"] = "Name\tUWP\nFerr\xc3\xa9\tA78889-C\n";
  platform.files["worse"] = "bad\n";
  // Checking goes on after the first bad list, so one run reports the problems of both, in the
  // order of the command line. The good list before them is not written either. The list worse has
  // no heading line, so its message speaks of the line's first word instead of a column.
  EXPECT_EQ(run_worlds_with({"--profile-column=UWP", "sector.tsv", "bad.tsv", "worse"}), 1);
  EXPECT_EQ(platform.screen_bytes, "");
  EXPECT_EQ(platform.error_bytes,
            "culture-worlds: bad.tsv:2: UWP \"A78889-C\" is not a world profile (such as "
            "A788899-C)\n"
            "culture-worlds: worse:1: the line's first word \"bad\" is not a world profile (such "
            "as A788899-C)\n");
  EXPECT_EQ(run_worlds_with({"missing.tsv"}), 1);
  EXPECT_EQ(platform.error_bytes,
            "culture-worlds: cannot read missing.tsv: No such file or directory\n");
  std::string many;
  // Twelve bad lines show the limit for one list: ten are reported, and a last line counts the
  // other two.
  for (int i = 0; i < 12; ++i) many += "bad\n";
  platform.files["many"] = many;
  EXPECT_EQ(run_worlds_with({"many"}), 1);
  EXPECT_NE(platform.error_bytes.find("culture-worlds: many:10: "), std::string::npos);
  EXPECT_NE(platform.error_bytes.find("\nculture-worlds: many: 2 more lines with problems\n"),
            std::string::npos);
}

TEST_F(WorldsRunTest, Warnings) {
  platform.files["unknown"] = "??????\?-? a\n?100??\?-? b\nA788899-C c\n";
  EXPECT_EQ(run_worlds_with({"unknown"}), 0);
  EXPECT_EQ(platform.error_bytes,
            "culture-worlds: 2 worlds have unknown values (?) in their profiles; an unknown "
            "value counts as absent and raises nothing; written with the profiles as given\n");
  platform.files["unknown"] = "A788899-? a\n";
  EXPECT_EQ(run_worlds_with({"unknown"}), 0);
  EXPECT_EQ(platform.error_bytes,
            "culture-worlds: 1 world has unknown values (?) in its profile; an unknown value "
            "counts as absent and raises nothing; written with the profile as given\n");
  // A world left out is not warned of.
  platform.files["unknown"] = "B0?00?0-? a\nA788899-C b\n";
  EXPECT_EQ(run_worlds_with({"--skip-uninhabited", "unknown"}), 0);
  EXPECT_EQ(platform.error_bytes, "");
  EXPECT_EQ(platform.screen_bytes.find("B0?00?0-?"), std::string::npos);
  EXPECT_NE(platform.screen_bytes.find("\nb A788899-C\n"), std::string::npos);
  // Every key there, so that this is the one warning.
  std::string latin1 = test_support::key_echo_file();
  latin1.replace(latin1.find(":ic4:ic4"), 8, ":ic4:caf\xe9");
  set_string_file(latin1);
  EXPECT_EQ(run_worlds_with({"--format=json", "sector.tsv"}), 0);
  EXPECT_EQ(platform.error_bytes,
            "culture-worlds: the string file culture.str holds bytes that are not UTF-8; they "
            "are written as U+FFFD\n");
  EXPECT_EQ(run_worlds_with({"sector.tsv"}), 0);
  EXPECT_EQ(platform.error_bytes, "");
}

// Keys that the string file lacks are named with what they cost in every
// format, and the status stays 0.  The worlds of sector.tsv roll fe6, fe5
// and fe4; the tables have a result for each of fe1 to fe6.
TEST_F(WorldsRunTest, MissingKeysInEveryFormat) {
  std::string bytes = test_support::key_echo_file();
  for (int value = 1; value <= 6; ++value) {
    const std::string line = ":fe" + std::to_string(value) + ":fe" + std::to_string(value) + "\r\n";
    bytes.erase(bytes.find(line), line.size());
  }
  set_string_file(bytes);
  platform.folders.insert("notes");
  platform.folders.insert("tables");
  const std::string worlds_keys = "fe4, fe5 and fe6, so 3 ";
  const std::string table_keys = "fe1, fe2, fe3, fe4, fe5 and 1 more key, so 6 ";
  struct Case {
    std::vector<std::string> arguments;
    std::string cost;
  };
  const Case cases[] = {
      {{"sector.tsv"}, worlds_keys + "lines of the document"},
      {{"--format=markdown", "sector.tsv"}, worlds_keys + "lines of the document"},
      {{"--format=html", "--output=out.html", "sector.tsv"}, worlds_keys + "lines of the document"},
      {{"--format=json", "sector.tsv"}, worlds_keys + "strings of the document"},
      {{"--format=notes", "--output=notes", "sector.tsv"}, worlds_keys + "lines of the notes"},
      {{"--format=tables"}, table_keys + "results of the tables"},
      {{"--format=tables", "--output=tables"}, table_keys + "results of the tables"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run_worlds_with(c.arguments), 0) << c.arguments[0];
    EXPECT_EQ(platform.error_bytes, "culture-worlds: the string file has no entry for " + c.cost +
                                        " hold the text for a missing key; culture-check "
                                        "\"culture.str\" tells more\n");
  }
  // The page, three notes, the index and the map, and the tables.
  EXPECT_EQ(platform.written.size(), 1 + 5 + strings::aspect_count + 3);
}

// A string file without a single entry would give only the fallback: the
// run writes nothing, and an output named keeps its bytes.
TEST_F(WorldsRunTest, StringFileWithoutEntries) {
  platform.files["out.txt"] = "old";
  platform.folders.insert("notes");
  set_string_file("no entry here\r\n");
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"sector.tsv"},
        {"--output=out.txt", "sector.tsv"},
        {"--format=notes", "--output=notes", "sector.tsv"},
        {"--format=tables"}}) {
    EXPECT_EQ(run_worlds_with(arguments), 1);
    EXPECT_EQ(platform.error_bytes,
              "culture-worlds: the string file holds no entry (no line of the form :KEY:TEXT), so "
              "every text would be missing; nothing written; culture-check \"culture.str\" tells "
              "more\n");
    EXPECT_EQ(platform.screen_bytes, "");
  }
  EXPECT_TRUE(platform.written.empty());
  EXPECT_EQ(platform.files["out.txt"], "old");
}

TEST_F(WorldsRunTest, CommandLineAndStringFileFailures) {
  EXPECT_EQ(run_worlds_with({"--format=pdf"}), 2);
  EXPECT_EQ(platform.error_bytes,
            "culture-worlds: --format=pdf: no such format (text, markdown, html, json, tables or "
            "notes)\n");
  // The tables describe no world, so a list given with them is a wrong command line.
  EXPECT_EQ(run_worlds_with({"--format=tables", "sector.tsv"}), 2);
  EXPECT_EQ(run_worlds_with({"--version"}), 0);
  EXPECT_EQ(platform.screen_bytes, "culture-worlds " CULTURE_VERSION "\n");
  EXPECT_EQ(run_worlds_with({"--help"}), 0);
  EXPECT_EQ(platform.screen_bytes.find("usage: culture-worlds [--format=FORMAT]"), 0u);
  // As culture says it, but in culture-worlds' name.
  platform.files.erase("culture.str");
  // The start and the end of the message are checked apart, which leaves room for the other places
  // searched in between.
  EXPECT_EQ(run_worlds_with({"sector.tsv"}), 1);
  EXPECT_TRUE(
      platform.error_bytes.starts_with("culture-worlds: cannot load \"culture.str\": not found\n"));
  EXPECT_TRUE(platform.error_bytes.ends_with(
      "culture-worlds: no string file found; culture-check FILE tells more about one\n"));
  // The file is found this time but yields no lines, so the advice names this file for
  // culture-check.
  set_string_file(":zz0:LF only\n");
  EXPECT_EQ(run_worlds_with({"sector.tsv"}), 1);
  EXPECT_EQ(platform.error_bytes,
            "culture-worlds: cannot load \"culture.str\": no lines, because line ends must be CR "
            "LF\nculture-worlds: culture-check \"culture.str\" tells more\n");
  EXPECT_EQ(platform.screen_bytes, "");
}

TEST_F(WorldsRunTest, OutputReplacesTheFileOnlyWhenAllIsWritten) {
  ASSERT_EQ(run_worlds_with({"sector.tsv"}), 0);
  const std::string document = platform.screen_bytes;
  platform.files["out.txt"] = "old";
  ASSERT_EQ(run_worlds_with({"--output=out.txt", "sector.tsv"}), 0);
  EXPECT_EQ(platform.screen_bytes, "");
  // The file gets the very bytes that the screen got before, so the command inside the document
  // does not mention --output.
  EXPECT_EQ(platform.written, (std::map<std::string, std::string>{{"out.txt", document}}));
  // Replacing a file takes the old one out of files, and the new bytes stand in written.
  EXPECT_FALSE(platform.files.contains("out.txt"));
}

TEST_F(WorldsRunTest, OutputThatCannotBeWrittenLeavesNothingBehind) {
  platform.files["out.txt"] = "old";
  struct Case {
    // Points to the set in the platform that makes one step of writing fail for the names it
    // holds, so a single loop can go through all the steps.
    std::set<std::string> console::MemoryPlatform::*failing;
    std::string message;
  };
  const Case cases[] = {
      {&console::MemoryPlatform::unwritable, "cannot write out.txt: No space left on device"},
      {&console::MemoryPlatform::unclosable, "cannot write out.txt: Input/output error"},
      {&console::MemoryPlatform::unreplaceable, "cannot replace out.txt: Device or resource busy"},
      {&console::MemoryPlatform::uncreatable,
       "cannot create a file beside out.txt: Permission denied"},
      {&console::MemoryPlatform::read_only, "cannot write out.txt: Permission denied"},
  };
  // One failure is on at a time, and its set is emptied at the end of the pass; otherwise an
  // earlier step would go on failing and hide the message of the next case.
  for (const Case& c : cases) {
    (platform.*c.failing).insert("out.txt");
    EXPECT_EQ(run_worlds_with({"--output=out.txt", "sector.tsv"}), 1);
    EXPECT_EQ(platform.error_bytes, "culture-worlds: " + c.message + "\n");
    EXPECT_TRUE(platform.written.empty());
    EXPECT_EQ(platform.files["out.txt"], "old");
    (platform.*c.failing).clear();
  }
}

// What the platform will not replace, said in words that name it.
TEST_F(WorldsRunTest, OutputThatIsRefused) {
  platform.files["out.txt"] = "old";
  platform.files["other"] = "old";
  platform.folders.insert("notes");
  // Counts the names besides this one, and the message repeats the number.
  platform.other_names["other"] = 2;
  // No file gone.txt is set up, so the link leads nowhere.
  platform.links["dangling"] = "gone.txt";
  struct Case {
    const char* output;
    std::string message;
  };
  // A trailing slash is enough to mean a folder, even where none of that name exists, as with
  // new/.
  const Case cases[] = {
      {".", "--output=. names a folder, not a file"},
      {"notes", "--output=notes names a folder, not a file"},
      {"new/", "--output=new/ names a folder, not a file"},
      {"other",
       "--output=other has 2 other names (hard links); refused, as replacing it would split "
       "them"},
      {"dangling",
       "--output=dangling is a symbolic link to gone.txt, which does not exist; refused"},
  };
  for (const Case& c : cases) {
    // These are failures of the output, status 1, and not of the command line, which would be 2.
    EXPECT_EQ(run_worlds_with({std::string("--output=") + c.output, "sector.tsv"}), 1);
    EXPECT_EQ(platform.error_bytes, "culture-worlds: " + c.message + "\n");
    EXPECT_TRUE(platform.written.empty());
  }
  // One other name is refused just as two are, with the wording in the singular.
  platform.other_names["other"] = 1;
  EXPECT_EQ(run_worlds_with({"--output=other", "sector.tsv"}), 1);
  EXPECT_EQ(platform.error_bytes,
            "culture-worlds: --output=other has 1 other name (a hard link); refused, as replacing "
            "it would split them\n");
  EXPECT_EQ(platform.files["other"], "old");
}

TEST_F(WorldsRunTest, OutputDashIsStandardOutput) {
  ASSERT_EQ(run_worlds_with({"sector.tsv"}), 0);
  const std::string document = platform.screen_bytes;
  // A dash stands for standard output, so no file named - is made and the document is the same as
  // without the option.
  ASSERT_EQ(run_worlds_with({"--output=-", "sector.tsv"}), 0);
  EXPECT_EQ(platform.screen_bytes, document);
  EXPECT_TRUE(platform.written.empty());
}

TEST_F(WorldsRunTest, BadListWithOutputLeavesTheFileAlone) {
  platform.files["out.txt"] = "old";
  platform.files["bad"] = "bad\n";
  EXPECT_EQ(run_worlds_with({"--output=out.txt", "bad"}), 1);
  EXPECT_TRUE(platform.written.empty());
  EXPECT_EQ(platform.files["out.txt"], "old");
}

TEST_F(WorldsRunTest, OutputMustNotNameAnInput) {
  // The link gives the string file a second name, so comparing names would not find the clash. The
  // message shows the name that was typed as well as the file it leads to.
  platform.links["alias.str"] = "culture.str";
  struct Case {
    const char* output;
    std::string message;
  };
  const Case cases[] = {
      {"culture.str", "--output=culture.str names the string file culture.str; refused"},
      {"alias.str", "--output=alias.str names the string file culture.str; refused"},
      {"sector.tsv", "--output=sector.tsv names the list sector.tsv; refused"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run_worlds_with({std::string("--output=") + c.output, "sector.tsv"}), 1);
    EXPECT_EQ(platform.error_bytes, "culture-worlds: " + c.message + "\n");
    EXPECT_TRUE(platform.written.empty());
  }
  EXPECT_EQ(platform.files["sector.tsv"], table);
  // Standard input is told by the file it reads, named or not.
  platform.standard_input_file = "sector.tsv";
  // No list at all and a dash both read standard input, so both must be refused in the same way.
  for (const std::vector<std::string>& lists : {std::vector<std::string>{}, {"-"}}) {
    // Filled again for each pass, so the second does not depend on what the first left unread.
    platform.input = table;
    std::vector<std::string> arguments{"--output=sector.tsv"};
    arguments.insert(arguments.end(), lists.begin(), lists.end());
    EXPECT_EQ(run_worlds_with(arguments), 1);
    EXPECT_EQ(platform.error_bytes,
              "culture-worlds: --output=sector.tsv names the list on standard input; refused\n");
    EXPECT_TRUE(platform.written.empty());
  }
  EXPECT_EQ(platform.files["sector.tsv"], table);
}

// With --output naming a folder, a file per table, each written to a new
// file beside its name that takes the name once every table is written.
// A note per world and an index into the folder; run again, a note the
// referee edited is kept and named, an own note of the referee's is never
// touched, and the others are left as they are.
TEST_F(WorldsRunTest, NotesIntoAFolder) {
  EXPECT_EQ(run_worlds_with({"--format=notes", "sector.tsv"}), 2);
  EXPECT_EQ(platform.error_bytes,
            "culture-worlds: --format=notes writes a note per world into a folder; name it with "
            "--output=FOLDER\n");
  EXPECT_EQ(run_worlds_with({"--format=notes", "--output=notes", "sector.tsv"}), 1);
  platform.folders.insert("notes");
  platform.files["notes/Twin (0103).md"] = "# my own notes\n";
  ASSERT_EQ(run_worlds_with({"--format=notes", "--output=notes", "sector.tsv"}), 0);
  EXPECT_EQ(platform.error_bytes,
            "culture-worlds: notes/Twin (0103).md: edited since culture-worlds wrote it, or not "
            "one of its notes; kept\n");
  std::vector<std::string> names;
  for (const auto& [name, bytes] : platform.written) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"notes/Ferr\xc3\xa9 (0101).md", "notes/Twin (0102).md",
                                             "notes/index.md", "notes/map.svg"}));
  EXPECT_NE(platform.written["notes/index.md"].find("- [[Twin (0103)]] C73A957-C\n"),
            std::string::npos);
  // The second run finds its own notes, one of them edited inside the
  // part that the run writes.
  for (auto& [name, bytes] : platform.written) platform.files[name] = bytes;
  platform.written.clear();
  std::string& edited = platform.files["notes/Twin (0102).md"];
  edited.insert(edited.find("<!-- culture-worlds: end -->"),
                "The party's ship was impounded here.\n");
  const std::string kept = edited;
  ASSERT_EQ(run_worlds_with({"--format=notes", "--output=notes", "sector.tsv"}), 0);
  EXPECT_EQ(platform.error_bytes,
            "culture-worlds: notes/Twin (0102).md: edited since culture-worlds wrote it, or not "
            "one of its notes; kept\nculture-worlds: notes/Twin (0103).md: edited since "
            "culture-worlds wrote it, or not one of its notes; kept\n");
  EXPECT_TRUE(platform.written.empty());
  EXPECT_EQ(platform.files["notes/Twin (0102).md"], kept);
  // A new base seed renews the notes that are still as written.
  ASSERT_EQ(run_worlds_with({"--format=notes", "--seed=9", "--output=notes", "sector.tsv"}), 0);
  names.clear();
  for (const auto& [name, bytes] : platform.written) names.push_back(name);
  // The map's marks follow the cultures of the new seed.
  EXPECT_EQ(names, (std::vector<std::string>{"notes/Ferr\xc3\xa9 (0101).md", "notes/index.md",
                                             "notes/map.svg"}));
}

// A note refused for what its name holds is named and the others are
// still written, the index last; a failure of the system (here a full
// disk) stops the run there, and the index is left as it was.
TEST_F(WorldsRunTest, RefusedAndFailedNotes) {
  platform.folders.insert("notes");
  platform.links["notes/Ferr\xc3\xa9 (0101).md"] = "elsewhere.md";
  platform.fifos.insert("notes/Twin (0102).md");
  platform.files["notes/Twin (0102).md"] = "";
  EXPECT_EQ(run_worlds_with({"--format=notes", "--output=notes", "sector.tsv"}), 1);
  EXPECT_EQ(platform.error_bytes,
            "culture-worlds: notes/Ferr\xc3\xa9 (0101).md is a symbolic link; refused, as it may "
            "lead out of the folder\nculture-worlds: notes/Twin (0102).md is not a regular file; "
            "refused\n");
  std::vector<std::string> names;
  for (const auto& [name, bytes] : platform.written) names.push_back(name);
  EXPECT_EQ(names,
            (std::vector<std::string>{"notes/Twin (0103).md", "notes/index.md", "notes/map.svg"}));
  EXPECT_FALSE(platform.written.contains("elsewhere.md"));

  platform.links.clear();
  platform.fifos.clear();
  platform.files.erase("notes/Twin (0102).md");
  platform.written.clear();
  platform.unwritable.insert("notes/Twin (0102).md");
  EXPECT_EQ(run_worlds_with({"--format=notes", "--output=notes", "sector.tsv"}), 1);
  EXPECT_EQ(platform.error_bytes,
            "culture-worlds: cannot write notes/Twin (0102).md: No space left on device\n");
  names.clear();
  for (const auto& [name, bytes] : platform.written) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"notes/Ferr\xc3\xa9 (0101).md"}));
}

TEST_F(WorldsRunTest, TablesIntoAFolder) {
  auto table_file = [](std::string_view code, std::string_view suffix = "") {
    return "tables/" + test_support::table_file_stem(code) + std::string(suffix) + ".json";
  };
  const std::string last = table_file(test_support::last_aspect_code());
  ASSERT_EQ(run_worlds_with({"--format=tables"}), 0);
  const std::string array = platform.screen_bytes;
  platform.folders.insert("tables");
  platform.files[table_file("ic")] = "old";
  ASSERT_EQ(run_worlds_with({"--format=tables", "--output=tables"}), 0);
  EXPECT_EQ(platform.screen_bytes, "");
  EXPECT_EQ(platform.error_bytes, "");
  // A table for each aspect and one for each of the three sums pm's checks add.
  ASSERT_EQ(platform.written.size(), strings::aspect_count + 3);
  EXPECT_FALSE(platform.files.contains(table_file("ic")));
  // The files hold the array's tables, one each.
  std::vector<std::string> in_array;
  std::string_view rest = array;
  for (std::size_t lf = rest.find('\n'); lf != std::string_view::npos; lf = rest.find('\n')) {
    std::string line(rest.substr(0, lf));
    rest.remove_prefix(lf + 1);
    if (line == "[" || line == "]") continue;
    if (line.ends_with(',')) line.pop_back();
    in_array.push_back(line + "\n");
  }
  std::vector<std::string> in_files;
  for (const auto& [name, bytes] : platform.written) {
    EXPECT_TRUE(name.starts_with("tables/") && name.ends_with(".json")) << name;
    in_files.push_back(bytes);
  }
  EXPECT_TRUE(in_files.size() == in_array.size() &&
              std::is_permutation(in_files.begin(), in_files.end(), in_array.begin()));
  EXPECT_TRUE(platform.written.contains(table_file("pm")));
  EXPECT_TRUE(platform.written.contains(table_file("pm", "-plus-4")));

  // A table that cannot be written leaves every file as it was.
  platform.written.clear();
  platform.files[last] = "old";
  platform.unwritable.insert(table_file("fe"));
  EXPECT_EQ(run_worlds_with({"--format=tables", "--output=tables"}), 1);
  EXPECT_EQ(platform.error_bytes,
            "culture-worlds: cannot write " + table_file("fe") + ": No space left on device\n");
  EXPECT_TRUE(platform.written.empty());
  EXPECT_EQ(platform.files[last], "old");

  // A link at a table's name, here to the string file, is refused and
  // named; the file it leads to is never written, and the other tables are.
  platform.unwritable.clear();
  const std::string strings = platform.files["culture.str"];
  platform.links[table_file("sm")] = "culture.str";
  EXPECT_EQ(run_worlds_with({"--format=tables", "--output=tables"}), 1);
  EXPECT_EQ(platform.error_bytes, "culture-worlds: " + table_file("sm") +
                                      " is a symbolic link; refused, as it may lead out of the "
                                      "folder\n");
  EXPECT_EQ(platform.written.size(), strings::aspect_count + 2);
  EXPECT_FALSE(platform.written.contains(table_file("sm")));
  EXPECT_FALSE(platform.written.contains("culture.str"));
  EXPECT_EQ(platform.files["culture.str"], strings);
}

}  // namespace
}  // namespace worlds
