// Tests of the built culture-worlds: its cultures against the built
// culture's, and output that cannot be written, by it and by culture-check.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "child_process.h"
#include "documents/world_seed.h"
#include "process.h"
#include "strings/keys.h"
#include "test_support.h"

namespace {

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CULTURE_TESTS_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define CULTURE_TESTS_ASAN 1
#endif

// The address space a run is held to where it must not grow with its
// input; none under AddressSanitizer, whose shadow memory needs terabytes
// of it.
#ifdef CULTURE_TESTS_ASAN
constexpr unsigned long long small_memory = 0;
#else
constexpr unsigned long long small_memory = 64ull << 20;
#endif

using test_support::Launch;
using test_support::Outcome;
using test_support::TempDir;

struct Listed {
  const char* name;
  const char* location;
  const char* profile;
  const char* marks;  // after the profile in the heading
};

// Names that repeat, a world without a name, profiles that take either
// pm bonus or none, a population of 0, and unknown values: in the
// positions that culture reads (atmosphere, population, tech level) and
// in others, alone and together.
const Listed listed[] = {
    {"Ferr\xc3\xa9", "0101", "A788899-C", ""},
    {"Twin", "0102", "C73A957-C", ""},
    {"Twin", "0103", "B000000-0", ", with few or no people"},
    {"", "0104", "??????\?-?", ", with unknown values"},
    {"Half", "0105", "?100??\?-?", ", with unknown values"},
    {"Crowd", "0106", "X02A9AA-8", ""},
    {"Dark", "0107", "C73A957-?", ", with unknown values"},
    {"Fog", "0108", "C73A?57-C", ", with unknown values"},
    {"Mist", "0109", "C7?A9?\?-C", ", with unknown values"},
    {"Waste", "0110", "B0?00?0-?", ", with unknown values and few or no people"},
};

// The -u options with which culture prints the culture of a world whose
// unknown values are absent: the profile, cut before its ninth character
// when the tech level is unknown, then, when the population is unknown, a
// -u of its first four characters, which makes the fifth absent and keeps
// the rest.  Of the other positions culture reads only the atmosphere, and
// a "?" there fails its test as an absent value does.
std::vector<std::string> reproducing_options(const std::string& profile) {
  std::vector<std::string> options{"-u" + profile.substr(0, profile[8] == '?' ? 8 : 9)};
  if (profile[4] == '?') options.push_back("-u" + profile.substr(0, 4));
  return options;
}

class WorldsBinaryTest : public ::testing::Test {
 protected:
  WorldsBinaryTest() {
    dir.write("culture.str", test_support::shipped_string_file());
    std::string list = "# exported\nName\tHex\tUWP\n";
    for (const Listed& world : listed)
      list += std::string(world.name) + "\t" + world.location + "\t" + world.profile + "\n";
    dir.write("sector.tsv", list);
  }

  Outcome worlds(Launch launch) {
    launch.program = CULTURE_WORLDS_BINARY;
    return test_support::run_culture_binary(dir.path(), launch);
  }
  Outcome culture(Launch launch) { return test_support::run_culture_binary(dir.path(), launch); }

  // The report of a run of culture with the options and -n1 whose dice
  // start from seed, less the report of a run without cultures, which is
  // the separator and the header.
  std::string culture_of(std::vector<std::string> options, std::uint16_t seed) {
    if (separator_and_header.empty()) {
      EXPECT_EQ(culture({{"-s", "-oheader.txt", "-n0"}}).status, 0);
      separator_and_header = dir.read("header.txt");
      EXPECT_TRUE(separator_and_header.starts_with("\r\n\r\n"));
    }
    Launch launch{std::move(options)};
    for (const char* option : {"-n1", "-s", "-oworld.txt"}) launch.arguments.emplace_back(option);
    launch.environment = {{"CULTURE_SEED", std::to_string(seed)}};
    EXPECT_EQ(culture(launch).status, 0);
    std::string report = dir.read("world.txt");
    EXPECT_TRUE(report.starts_with(separator_and_header)) << launch.arguments[0];
    return report.substr(separator_and_header.size());
  }

  TempDir dir;
  std::string separator_and_header;
};

// A document less its title and facts, which name the list: the same
// worlds read from elsewhere give the same rest.
std::string without_opening(const std::string& document) {
  std::size_t rest =
      document.starts_with('{') ? document.find(",\"worlds\":") : document.find("\n\n");
  return rest == std::string::npos ? document : document.substr(rest);
}

// The document's line ends are LF where culture's are CR LF.
std::string without_cr(std::string text) {
  std::erase(text, '\r');
  return text;
}

// The title and the facts that open a text document of one list.
std::string opening(const std::string& list, std::size_t worlds) {
  return list + "\nBase seed: 0\nString file: culture.str\nWorlds: " + std::to_string(worlds) +
         "\nCommand: culture-worlds --seed=0 " + list + "\n\n";
}

// Each world's culture is what culture -uPROFILE -n1 writes when its dice
// start from the world's seed, with its unknown values absent.
TEST_F(WorldsBinaryTest, EachCultureIsWhatCulturePrints) {
  std::string expected;
  for (const Listed& world : listed) {
    std::uint16_t seed = documents::world_seed(0, {world.location, world.name});
    std::string heading = *world.name ? std::string(world.name) + " (" + world.location + ")"
                                      : std::string(world.location);
    expected += heading + " " + world.profile + world.marks + "\n" +
                without_cr(culture_of(reproducing_options(world.profile), seed));
  }
  Outcome outcome = worlds({{"sector.tsv"}});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err,
            "culture-worlds: 6 worlds have unknown values (?) in their profiles; an unknown "
            "value counts as absent and raises nothing; written with the profiles as given\n");
  EXPECT_EQ(outcome.out, opening("sector.tsv", std::size(listed)) + expected);
}

// Where the tech level alone is unknown, the profile cut short before it
// is the whole command, and its culture is not that of the profile taken
// as given, whose "?" is above "8".
TEST_F(WorldsBinaryTest, AnUnknownTechLevelIsAShortProfile) {
  dir.write("dark.txt", "C73A957-? 0107 Dark\n");
  std::uint16_t seed = documents::world_seed(0, {"0107", "Dark"});
  const std::string cut = culture_of({"-uC73A957-"}, seed);
  EXPECT_NE(cut, culture_of({"-uC73A957-?"}, seed));
  Outcome outcome = worlds({{"dark.txt"}});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, opening("dark.txt", 1) + "Dark (0107) C73A957-?, with unknown values\n" +
                             without_cr(cut));
}

// A list typed by hand, with the locations before or after the profiles,
// gives the cultures of the map's export; --skip-uninhabited leaves out
// the world of population 0 and nothing else.
TEST_F(WorldsBinaryTest, TypedListsMatchTheExport) {
  std::string typed;
  std::string populated = "Name\tHex\tUWP\n";
  for (std::size_t i = 0; i < std::size(listed); ++i) {
    const Listed& world = listed[i];
    typed += i % 2 == 0 ? std::string(world.location) + " " + world.profile + " " + world.name
                        : std::string(world.profile) + "\t" + world.location + "  " + world.name;
    typed += "\n";
    if (std::string(world.profile)[4] != '0')
      populated += std::string(world.name) + "\t" + world.location + "\t" + world.profile + "\n";
  }
  dir.write("typed.txt", typed);
  dir.write("populated.tsv", populated);
  Outcome exported = worlds({{"--format=json", "sector.tsv"}});
  EXPECT_EQ(exported.status, 0);
  // The same worlds; only the title and the command tell the lists apart.
  EXPECT_EQ(without_opening(worlds({{"--format=json", "typed.txt"}}).out),
            without_opening(exported.out));
  Outcome skipped = worlds({{"--skip-uninhabited", "sector.tsv"}});
  EXPECT_EQ(skipped.status, 0);
  EXPECT_EQ(without_opening(skipped.out), without_opening(worlds({{"populated.tsv"}}).out));
  EXPECT_EQ(skipped.out.find("few or no people"), std::string::npos);
}

// A map saved again by a spreadsheet, as comma-separated text (with a
// byte-order mark, CR LF, quotes where needed, a line break in a field,
// trailing empty columns and rows), as semicolon-separated text with
// decimal commas and every text quoted, and as tab-separated text with
// every field quoted, its locations' leading zeros lost in the first two:
// every world keeps its culture and its other columns.
TEST_F(WorldsBinaryTest, SpreadsheetSavesKeepEveryCulture) {
  auto rows = [](const char* header, auto row) {
    std::string bytes = header;
    for (std::size_t i = 0; i < std::size(listed); ++i) {
      const Listed& world = listed[i];
      const std::string remark = i == 1 ? "Ag Ri" : i == 2 ? "Pop \"5\", Hi" : "";
      bytes += row(std::string(world.location), std::string(world.name), world.profile, remark,
                   i == 3 ? "0,85" : "1");
    }
    return bytes;
  };
  auto quoted = [](std::string text) {
    for (std::size_t at = text.find('"'); at != std::string::npos; at = text.find('"', at + 2))
      text.insert(at, 1, '"');
    return "\"" + text + "\"";
  };
  dir.write("map", rows("Hex\tName\tUWP\tRemarks\tGravity\n", [](auto hex, auto name, auto uwp,
                                                                 auto remark, auto gravity) {
              return hex + "\t" + name + "\t" + uwp + "\t" + remark + "\t" + gravity + "\n";
            }));
  Outcome tabs = worlds({{"--format=json", "map"}});
  ASSERT_EQ(tabs.status, 0);
  const std::string lost_zeros =
      "culture-worlds: map:2: 10 locations lost their leading zero (as spreadsheets do); read "
      "as 0101 for 101 and so on\n";
  const std::string saves[] = {
      "\xef\xbb\xbf" +
          rows("Hex,Name,UWP,Remarks,Gravity,,\r\n",
               [&](auto hex, auto name, auto uwp, auto remark, auto gravity) {
                 if (remark == "Ag Ri") remark = "\"Ag\r\nRi\"";
                 if (remark.find(',') != std::string::npos) remark = quoted(remark);
                 return hex.substr(1) + "," + name + "," + uwp + "," + remark + ",\"" + gravity +
                        "\",,\r\n";
               }) +
          ",,,,,,\r\n,,,,,,\r\n",
      rows("\"Hex\";\"Name\";\"UWP\";\"Remarks\";\"Gravity\"\r\n",
           [&](auto hex, auto name, auto uwp, auto remark, auto gravity) {
             return hex.substr(1) + ";" + quoted(name) + ";" + quoted(uwp) + ";" + quoted(remark) +
                    ";" + gravity + "\r\n";
           }) +
          ";;;;\r\n",
      rows("\"Hex\"\t\"Name\"\t\"UWP\"\t\"Remarks\"\t\"Gravity\"\r\n",
           [&](auto hex, auto name, auto uwp, auto remark, auto gravity) {
             return quoted(hex) + "\t" + quoted(name) + "\t" + quoted(uwp) + "\t" + quoted(remark) +
                    "\t" + quoted(gravity) + "\r\n";
           }),
  };
  for (std::size_t i = 0; i < std::size(saves); ++i) {
    SCOPED_TRACE(saves[i]);
    dir.write("map", saves[i]);
    Outcome saved = worlds({{"--format=json", "map"}});
    EXPECT_EQ(saved.status, 0);
    EXPECT_EQ(saved.out, tabs.out);
    EXPECT_EQ(saved.err, (i < 2 ? lost_zeros : "") + tabs.err);
  }
  EXPECT_NE(tabs.out.find("\"Remarks\":\"Pop \\\"5\\\", Hi\""), std::string::npos) << tabs.out;
}

// Each world's line of a JSON document, by its location.
std::map<std::string, std::string> json_worlds(const std::string& document) {
  std::map<std::string, std::string> found;
  std::istringstream lines(document);
  const std::string at = "\"location\":\"";
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with("{\"name\":")) continue;
    if (line.ends_with(",")) line.pop_back();
    found[line.substr(line.find(at) + at.size(), 4)] = line;
  }
  return found;
}

// A sector laid out as map tools export one, 32 columns by 40 rows of
// hexes in 16 subsectors of 8 by 10, with some hexes empty: a part of it
// holds exactly the worlds of that part, each with the culture it has in
// the whole sector, and the document says which part it is.
TEST_F(WorldsBinaryTest, APartOfASectorKeepsItsCultures) {
  struct Hex {
    int column;
    int row;
    std::string allegiance;
    std::string zone;
    bool unknown;
  };
  std::map<std::string, Hex> hexes;  // by location
  std::string sector = "Hex\tName\tUWP\tAllegiance\tZone\tSector\n";
  for (int column = 1; column <= 32; ++column)
    for (int row = 1; row <= 40; ++row) {
      if ((column * 7 + row * 3) % 4 != 0) continue;
      Hex hex{column, row,
              (column + row) % 3 == 0 ? "ImDd"
              : row % 2 == 0          ? "ImDc"
                                      : "NaHu",
              row % 5 == 0 ? "A" : "", (column * row) % 11 == 0};
      char location[5];
      std::snprintf(location, sizeof location, "%02d%02d", column, row);
      hexes[location] = hex;
      sector += std::string(location) + "\tW" + location + "\t" +
                (hex.unknown ? "??????\?-?" : "A788899-C") + "\t" + hex.allegiance + "\t" +
                hex.zone + "\tDeneb\n";
    }
  dir.write("deneb.tab", sector);
  Outcome whole = worlds({{"--format=json", "deneb.tab"}});
  ASSERT_EQ(whole.status, 0);
  const std::map<std::string, std::string> all = json_worlds(whole.out);
  ASSERT_EQ(all.size(), hexes.size());
  struct Case {
    std::vector<std::string> options;
    bool (*wanted)(const Hex&);
    std::string selection;  // as the document states it
  } cases[] = {
      {{"--subsector=C"},
       [](const Hex& h) { return h.column >= 17 && h.column <= 24 && h.row <= 10; },
       "subsector C"},
      {{"--subsector=kp"},
       [](const Hex& h) {
         return h.row >= 21 && ((h.row <= 30 && h.column >= 17 && h.column <= 24) ||
                                (h.row >= 31 && h.column >= 25));
       },
       "subsectors K and P"},
      {{"--hex=0305-1012"},
       [](const Hex& h) { return h.column >= 3 && h.column <= 10 && h.row >= 5 && h.row <= 12; },
       "hexes 0305 to 1012"},
      {{"--subsector=A", "--where=allegiance=ImDd,NaHu", "--where", "Zone=A"},
       [](const Hex& h) {
         return h.column <= 8 && h.row <= 10 && h.allegiance != "ImDc" && h.zone == "A";
       },
       "subsector A, allegiance ImDd or NaHu, Zone A"},
      {{"--skip-unknown"},
       [](const Hex& h) { return !h.unknown; },
       "worlds of unknown profile left out"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.options));
    std::vector<std::string> arguments{"--format=json"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    arguments.emplace_back("deneb.tab");
    Outcome part = worlds({arguments});
    EXPECT_EQ(part.status, 0);
    std::map<std::string, std::string> expected;
    for (const auto& [location, line] : all)
      if (c.wanted(hexes.at(location))) expected[location] = line;
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(json_worlds(part.out), expected);
    EXPECT_NE(part.out.find(",\"selection\":\"" + c.selection + "\",\"worlds\":["),
              std::string::npos)
        << part.out.substr(0, 300);
  }
  // The Command: line writes the same document again.
  Outcome text = worlds({{"--where=Zone=A", "--subsector=C", "deneb.tab"}});
  EXPECT_EQ(text.status, 0);
  const std::string command =
      "Command: culture-worlds --seed=0 --subsector=C --where=Zone=A deneb.tab\n";
  EXPECT_NE(text.out.find("Worlds: 4\nSelection: subsector C, Zone A\n" + command),
            std::string::npos)
      << text.out.substr(0, 300);
  EXPECT_EQ(worlds({{"--seed=0", "--subsector=C", "--where=Zone=A", "deneb.tab"}}).out, text.out);
}

// A table with an SS column names each world's subsector there; a
// selection that matches nothing says what the lists hold nearest to it,
// and writes a document without worlds, with status 0.
TEST_F(WorldsBinaryTest, SelectionsThatMatchNothing) {
  dir.write("spin.tab",
            "SS\tHex\tName\tUWP\tAllegiance\n"
            "C\t0101\tRegina\tA788899-C\tImDd\n"
            "c\t0102\tEfate\tA646930-D\tImDc\n"
            "D\t0810\tWaste\t??????\?-?\tNaHu\n");
  const std::string subsector_c = worlds({{"--format=json", "--subsector=C", "spin.tab"}}).out;
  EXPECT_EQ(json_worlds(subsector_c).size(), 2u);
  EXPECT_NE(subsector_c.find("{\"name\":\"Efate\""), std::string::npos);
  struct Case {
    std::vector<std::string> options;
    std::string said;
  } cases[] = {
      {{"--subsector=AB"}, "--subsector=AB matches no world; the worlds are in subsectors C and D"},
      {{"--hex=1101-2020"},
       "--hex=1101-2020 matches no world; the worlds' locations lie within 0101-0810"},
      {{"--where=Allegiance=ImDx"},
       "--where=Allegiance=ImDx matches no world; the nearest values of Allegiance are "
       "\"ImDc\", \"ImDd\" and \"NaHu\""},
      {{"--where=Alegiance=ImDd"},
       "--where=Alegiance=ImDd matches no world: no list has a column headed \"Alegiance\"; "
       "the nearest headings are Allegiance, Name, Hex, SS and UWP"},
      {{"--subsector=D", "--skip-unknown"},
       "no world meets every part of the selection (--subsector=D --skip-unknown) at once, "
       "though each part meets some"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.options));
    std::vector<std::string> arguments = c.options;
    arguments.emplace_back("spin.tab");
    Outcome none = worlds({arguments});
    EXPECT_EQ(none.status, 0);
    EXPECT_EQ(none.err, "culture-worlds: " + c.said + "; the document has no world\n");
    EXPECT_NE(none.out.find("Worlds: 0\n"), std::string::npos) << none.out;
  }
}

TEST_F(WorldsBinaryTest, StandardInputAndNothingOnStandardError) {
  Outcome named = worlds({{"--format=json", "sector.tsv"}});
  Launch piped{{"--format=json"}, dir.read("sector.tsv")};
  Outcome outcome = worlds(piped);
  EXPECT_EQ(outcome.status, 0);
  // The same worlds; only the title and the command tell the lists apart.
  EXPECT_EQ(without_opening(outcome.out), without_opening(named.out));
  EXPECT_TRUE(outcome.out.starts_with("{\"title\":\"standard input\","));
  Launch closed{{"--format=json"}};
  closed.close_stdin = true;
  outcome = worlds(closed);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err,
            "culture-worlds: standard input: the list holds no world; the document has none from "
            "it\n");
  EXPECT_EQ(outcome.out,
            "{\"title\":\"standard input\",\"seed\":0,\"string_file\":\"culture.str\",\"command\":"
            "\"culture-worlds --format=json --seed=0\",\"worlds\":[]}\n");
}

// A list without locations gives every world an empty location, which the
// JSON writes from an empty view: under the sanitizers a null pointer
// there must reach no memcpy.
TEST_F(WorldsBinaryTest, JsonOfAPlainList) {
  Outcome outcome = worlds({{"--format=json"}, "A788899-C Regina\n"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err, "");
  EXPECT_TRUE(outcome.out.starts_with(
      "{\"title\":\"standard input\",\"seed\":0,\"string_file\":\"culture.str\",\"command\":"
      "\"culture-worlds --format=json --seed=0\",\"worlds\":[\n"
      "{\"name\":\"Regina\",\"location\":\"\",\"region\":\"\",\"profile\":\"A788899-C\","
      "\"seed\":36576,\"unknown_values\":false,\"uninhabited\":false,\"columns\":{},"
      "\"aspects\":[{\"code\":\"ic\",\"label\":\"Contact\",\"value\":12,\"key\":\"ic12\",\"texts\":"
      "[\""))
      << outcome.out;
  EXPECT_TRUE(outcome.out.ends_with("\"]}]}\n]}\n")) << outcome.out;
}

// A standard output closed at start, or open only for reading, is one that
// cannot be written, as for sort: status 1 (2 for culture-check) and one
// line, not a silent success.
TEST_F(WorldsBinaryTest, StandardOutputClosedOrReadOnly) {
  dir.write("unwritable", "");
  dir.write("clean.tsv", "Name\tHex\tUWP\nRegina\t0101\tA788899-C\n");
  struct Case {
    const char* program;
    std::vector<std::string> arguments;
    int status;
    const char* err;
  };
  const Case cases[] = {
      {CULTURE_WORLDS_BINARY,
       {"clean.tsv"},
       1,
       "culture-worlds: cannot write standard output: Bad file descriptor\n"},
      {CULTURE_CHECK_BINARY,
       {"culture.str"},
       2,
       "culture-check: cannot write standard output: Bad file descriptor\n"},
  };
  for (const Case& c : cases) {
    for (bool closed : {true, false}) {
      Launch launch{c.arguments};
      launch.program = c.program;
      launch.close_stdout = closed;
      if (!closed) {
        launch.stdout_file = dir.file("unwritable");
        launch.stdout_read_only = true;
      }
      Outcome outcome = test_support::run_culture_binary(dir.path(), launch);
      EXPECT_EQ(outcome.status, c.status) << c.program << " closed: " << closed;
      EXPECT_EQ(outcome.err, c.err) << c.program << " closed: " << closed;
    }
  }
  EXPECT_EQ(dir.read("unwritable"), "");
}

// Hostile outputs: a full device, a reader that goes away, a folder that
// does not exist, a name that is a folder, the string file itself.
TEST_F(WorldsBinaryTest, OutputThatCannotBeWritten) {
  dir.write("sector.tsv", "Name\tHex\tUWP\nFerr\xc3\xa9\t0101\tA788899-C\n");
  Launch full{{"sector.tsv"}};
  full.stdout_file = "/dev/full";
  Outcome outcome = worlds(full);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, "culture-worlds: cannot write standard output: No space left on device\n");

  std::string many = "Name\tHex\tUWP\n";
  for (int i = 0; i < 3000; ++i) many += "W\t" + std::to_string(1000 + i) + "\tA788899-C\n";
  dir.write("many.tsv", many);
  // As cat and grep end when their reader goes: by SIGPIPE, saying nothing.
  Launch early{{"many.tsv"}};
  early.read_at_most = 100;
  outcome = worlds(early);
  EXPECT_EQ(outcome.signal, SIGPIPE);
  EXPECT_EQ(outcome.err, "");

  outcome = worlds({{"--output=missing/out.txt", "sector.tsv"}});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err,
            "culture-worlds: cannot create a file beside missing/out.txt: No such file or "
            "directory\n");

  outcome = worlds({{"--output=.", "sector.tsv"}});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, "culture-worlds: --output=. names a folder, not a file\n");

  const std::string strings = dir.read("culture.str");
  outcome = worlds({{"--output=culture.str", "sector.tsv"}});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err,
            "culture-worlds: --output=culture.str names the string file culture.str; refused\n");
  EXPECT_EQ(dir.read("culture.str"), strings);
  EXPECT_EQ(outcome.out, "");
}

TEST_F(WorldsBinaryTest, OutputFileIsReplacedWhole) {
  dir.write("out.md", "old notes");
  Outcome outcome = worlds({{"--format=markdown", "--output=out.md", "sector.tsv"}});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, "");
  // Written to a file, the document links its map, written beside it.
  std::string shown = worlds({{"--format=markdown", "sector.tsv"}}).out;
  shown.insert(shown.find("\n## "), "\n[![Map of sector.tsv](out-map.svg)](out-map.svg)\n");
  EXPECT_EQ(dir.read("out.md"), shown);
  EXPECT_TRUE(
      dir.read("out-map.svg").starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg "));
  EXPECT_EQ(dir.read("out.md.culture-worlds-new"), "<missing>");
  dir.write("bad.tsv", "Name\tUWP\nx\tnot one\n");
  outcome = worlds({{"--format=markdown", "--output=out.md", "--profile-column=UWP", "bad.tsv"}});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(dir.read("out.md.culture-worlds-new"), "<missing>");
  EXPECT_NE(dir.read("out.md"), "old notes");
}

// The shipped string file less every entry whose key begins with prefix.
std::string shipped_without(const std::string& prefix) {
  std::string kept;
  std::istringstream lines(test_support::shipped_string_file());
  for (std::string line; std::getline(lines, line);)
    if (!line.starts_with(prefix)) kept += line + "\n";
  return kept;
}

// Keys that the string file lacks cost the document lines of the
// fallback, which one warning counts: the worlds of sector.tsv roll fe2 to
// fe6, ten lines in all; a file of the fallback alone lacks every key.
TEST_F(WorldsBinaryTest, MissingKeysAreCounted) {
  const std::string unknown =
      "culture-worlds: 6 worlds have unknown values (?) in their profiles; an unknown value "
      "counts as absent and raises nothing; written with the profiles as given\n";
  const std::string tail =
      " hold the text for a missing key; culture-check \"culture.str\" tells more\n";
  struct Case {
    std::string strings;
    std::string fallback;  // the line the document holds in their place
    std::string warning;
    std::size_t lines;
  };
  const Case cases[] = {
      {shipped_without(":fe"),
       "(No text for this in the string file; see culture -h, or run culture-check.)",
       "culture-worlds: the string file has no entry for fe2, fe3, fe4, fe5 and fe6, so 10 "
       "lines of the document" +
           tail,
       10},
      {":zz3:gone\r\n", "gone",
       "culture-worlds: the string file has no entry for ic2, ic5, ic6, ic7, ic8 and 100 more "
       "keys, so 170 lines of the document" +
           tail,
       170},
  };
  for (const Case& c : cases) {
    dir.write("culture.str", c.strings);
    Outcome outcome = worlds({{"--output=out.txt", "sector.tsv"}});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, unknown + c.warning);
    std::istringstream lines(dir.read("out.txt"));
    std::size_t fallback = 0;
    for (std::string line; std::getline(lines, line);) fallback += line == c.fallback ? 1 : 0;
    EXPECT_EQ(fallback, c.lines);
  }
}

// A string file without an entry is refused before anything is written:
// an output file keeps its bytes, and a folder gets no file.
TEST_F(WorldsBinaryTest, StringFileWithoutEntriesWritesNothing) {
  dir.write("culture.str", "# not a string file\r\nat all\r\n");
  dir.write("out.md", "old notes");
  std::filesystem::create_directory(dir.file("notes"));
  const std::string refused =
      "culture-worlds: the string file holds no entry (no line of the form :KEY:TEXT), so every "
      "text would be missing; nothing written; culture-check \"culture.str\" tells more\n";
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"sector.tsv"},
        {"--format=markdown", "--output=out.md", "sector.tsv"},
        {"--format=notes", "--output=notes", "sector.tsv"},
        {"--format=tables", "--output=notes"}}) {
    Outcome outcome = worlds({arguments});
    EXPECT_EQ(outcome.status, 1) << arguments[0];
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, refused);
  }
  EXPECT_EQ(dir.read("out.md"), "old notes");
  EXPECT_EQ(dir.read("out.md.culture-worlds-new"), "<missing>");
  EXPECT_TRUE(std::filesystem::is_empty(dir.file("notes")));
}

// --output naming a folder: a file per roll table, named for its aspect,
// each the table that the one document on standard output holds; the same
// names and bytes on a second run, and no new file left behind.
TEST_F(WorldsBinaryTest, RollTablesIntoAFolder) {
  Outcome array = worlds({{"--format=tables"}});
  ASSERT_EQ(array.status, 0);
  std::vector<std::string> tables;
  std::istringstream lines(array.out);
  for (std::string line; std::getline(lines, line);) {
    if (line == "[" || line == "]") continue;
    if (line.ends_with(',')) line.pop_back();
    tables.push_back(line + "\n");
  }
  // A file for each aspect, named by its place, code and name, and for pm
  // one more for each sum its checks add.
  std::vector<std::pair<std::string, std::string>> expected;
  for (std::size_t i = 0; i < strings::aspect_count; ++i) {
    const std::string& name = test_support::shipped_aspect_names.at(i);
    std::string file = test_support::table_file_stem(strings::aspect_keys[i].code) + "-";
    for (char c : name) file += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    expected.emplace_back(file + ".json", name);
    if (std::string_view(strings::aspect_keys[i].code) == "pm")
      for (const char* plus : {"1", "3", "4"})
        expected.emplace_back(file + "-plus-" + plus + ".json", name + " +" + plus);
  }
  std::sort(expected.begin(), expected.end());
  ASSERT_EQ(tables.size(), expected.size());
  std::filesystem::create_directory(dir.file("tables"));
  dir.write("tables/" + test_support::table_file_stem("ic") + "-contact.json", "old");
  for (int run = 0; run < 2; ++run) {
    Outcome outcome = worlds({{"--format=tables", "--output=tables"}});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out + outcome.err, "");
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir.file("tables")))
      files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    ASSERT_EQ(files.size(), expected.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
      const auto& [name, table_name] = expected[i];
      EXPECT_EQ(files[i], name);
      const std::string bytes = dir.read("tables/" + name);
      EXPECT_TRUE(bytes.starts_with("{\"name\":\"" + table_name + "\",\"description\":")) << name;
      EXPECT_EQ(std::count(tables.begin(), tables.end(), bytes), 1) << name;
    }
  }
}

// Lists read from anything readable.  What the bytes of a list say about
// it, the same whether the list is named or comes on standard input:
// problems give status 1, warnings leave it 0.
TEST_F(WorldsBinaryTest, ListsNamedForWhatTheyAre) {
  using namespace std::string_literals;
  const std::string utf8 = " text; save it as UTF-8 (or ASCII) text\n";
  struct Case {
    std::string bytes;
    int status;
    std::string said;  // after "culture-worlds: NAME"
  } cases[] = {
      {"UWP\tName\rA788899-C\tRegina\r", 1,
       ": the line ends are CR only (as old Mac OS wrote them); save the list with LF or CR LF "
       "line ends\n"},
      {"\xff\xfeU\0W\0P\0\n\0"s, 1,
       ": the list is UTF-16 (little-endian, with a byte-order mark)" + utf8},
      {"\0U\0W\0P\0\n"s, 1, ": the list is UTF-16 (big-endian)" + utf8},
      {"\xff\xfe\0\0U\0\0\0\n\0\0\0"s, 1,
       ": the list is UTF-32 (little-endian, with a byte-order mark)" + utf8},
      {"\0\0\0U\0\0\0\n"s, 1, ": the list is UTF-32 (big-endian)" + utf8},
      {"A788899-C Re\0gina\n"s, 1, ":1: the line holds a NUL byte: this is no text list\n"},
      {"Name,Hex,UWP\nRegina,101,A788899-C\nCantrel,102,C566?43-?\n", 0,
       ":2: 2 locations lost their leading zero (as spreadsheets do); read as 0101 for 101 and "
       "so on\nculture-worlds: 1 world has unknown values (?) in its profile; an unknown value "
       "counts as absent and raises nothing; written with the profile as given\n"},
      {"Name;Hex;UWP\nRegina;12;A788899-C\n", 1,
       ":2: Hex \"12\" is not a location of four digits (such as 0101)\n"},
      {"", 0, ": the list holds no world; the document has none from it\n"},
      {"# exported\nName\tUWP\n", 0,
       ": the list has a header and no world; the document has none from it\n"},
      {"A788899-C Regina\nC73A957-C Twin\nA788899-C Regina\nC73A957-C Twin\n", 0,
       ":3: the row repeats line 1; both are written\nculture-worlds: NAME:4: the row repeats "
       "line 2; both are written\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    dir.write("list", c.bytes);
    auto expected = [&c](const std::string& name) {
      std::string said = "culture-worlds: " + name + c.said;
      for (std::size_t at = said.find("NAME"); at != std::string::npos; at = said.find("NAME"))
        said.replace(at, 4, name);
      return said;
    };
    Outcome named = worlds({{"list"}});
    EXPECT_EQ(named.status, c.status);
    EXPECT_EQ(named.err, expected("list"));
    Outcome piped = worlds({{}, c.bytes});
    EXPECT_EQ(piped.status, c.status);
    EXPECT_EQ(piped.err, expected("standard input"));
    EXPECT_EQ(without_opening(piped.out), without_opening(named.out));
  }
}

// Standard input is copied to a temporary file as it is read, and reading
// stops where it is plainly no list: an endless input ends at once, and a
// huge line costs no more memory on standard input than in a named file.
TEST_F(WorldsBinaryTest, StandardInputTakesLittleMemory) {
  Launch zeros;
  zeros.stdin_file = "/dev/zero";
  zeros.memory_limit = small_memory;
  Outcome outcome = worlds(zeros);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.signal, 0);
  EXPECT_EQ(outcome.err,
            "culture-worlds: standard input:1: the line holds a NUL byte: this is no text list\n");

  // A hundred megabytes through the pipe, made as the pipe takes them.
  Launch long_line;
  long_line.input_pieces = [left = std::size_t{100} << 20](std::string& piece) mutable {
    piece.assign(std::min(left, std::size_t{1} << 16), 'a');
    left -= piece.size();
    return !piece.empty();
  };
  long_line.memory_limit = small_memory;
  outcome = worlds(long_line);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.signal, 0);
  EXPECT_EQ(outcome.err, "culture-worlds: standard input:1: the line is longer than 65536 bytes\n");
  EXPECT_EQ(outcome.out, "");
}

// A FIFO, named or on standard input, is read as a pipe is; the writer is
// a child of the test, waited for by its process id.
TEST_F(WorldsBinaryTest, FifoListsAreRead) {
  const std::string fifo = dir.file("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string list = dir.read("sector.tsv");
  Outcome named = worlds({{"--format=json", "sector.tsv"}});
  for (bool on_standard_input : {false, true}) {
    pid_t pid = test_support::fork_tied_child();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      signal(SIGPIPE, SIG_IGN);
      int fd = open(fifo.c_str(), O_WRONLY);
      bool written =
          fd >= 0 && write(fd, list.data(), list.size()) == static_cast<ssize_t>(list.size());
      _exit(written ? 0 : 1);
    }
    test_support::OwnChild writer(pid);
    Launch launch{{"--format=json"}};
    if (on_standard_input)
      launch.stdin_file = fifo;
    else
      launch.arguments.push_back("fifo");
    Outcome outcome = worlds(launch);
    // Should the run have ended before it opened the FIFO, a reader of the
    // test's own lets the writer end.
    int release = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    int status = writer.wait();
    if (release >= 0) close(release);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err,
              "culture-worlds: 6 worlds have unknown values (?) in their profiles; an unknown "
              "value counts as absent and raises nothing; written with the profiles as given\n");
    EXPECT_EQ(without_opening(outcome.out), without_opening(named.out));
  }
}

// A list is open only while it is read.
TEST_F(WorldsBinaryTest, ManyListsUnderFewDescriptors) {
  constexpr int lists = 1100;
  Launch launch{{"--format=json"}};
  for (int i = 0; i < lists; ++i) {
    std::string name = "list" + std::to_string(i);
    dir.write(name, "Name\tHex\tUWP\nWorld " + std::to_string(i) + "\t0101\tA788899-C\n");
    launch.arguments.push_back(name);
  }
  launch.open_files_limit = 64;
  Outcome outcome = worlds(launch);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err, "");
  std::size_t worlds_written = 0;
  for (std::size_t at = outcome.out.find("\"name\":"); at != std::string::npos;
       at = outcome.out.find("\"name\":", at + 1))
    ++worlds_written;
  EXPECT_EQ(worlds_written, std::size_t{lists});
  EXPECT_NE(outcome.out.find("{\"name\":\"World 1099\""), std::string::npos);
}

// A list's name and --title reach every document, which writes what in
// them could act on a terminal or reorder the line in its own escapes:
// text and Markdown as the diagnostics show it, HTML as references or
// U+FFFD, JSON and YAML as \u escapes; the command stays one that a shell
// runs as it is.
TEST_F(WorldsBinaryTest, OutsideTextIsEscapedInEveryDocument) {
  const std::string list = "map\xc2\x9b\x32J\xe2\x80\xaetxt.exe";
  const std::string raw[] = {"\xc2\x9b", "\xe2\x80\xae"};
  dir.write(list, "0101 A788899-C Regina\n");
  const std::string text_opening =
      "map\\u{009B}2J\\u{202E}txt.exe\nBase seed: 0\nString file: culture.str\nWorlds: 1\n"
      "Command: culture-worlds --seed=0 $'map\\xc2\\x9b2J\\xe2\\x80\\xaetxt.exe'\n\n";
  Outcome text = worlds({{list}});
  EXPECT_EQ(text.status, 0);
  EXPECT_EQ(text.out.substr(0, text_opening.size()), text_opening);
  Outcome titled = worlds({{"--format=markdown", "--title=T" + raw[0] + raw[1], list}});
  EXPECT_EQ(titled.status, 0);
  EXPECT_TRUE(titled.out.starts_with(
      "# T\\\\u{009B}\\\\u{202E}\n\n- Base seed: 0\n- String file: culture.str\n- Worlds: 1\n"
      "- Command: culture-worlds --format=markdown --seed=0 $'--title=T\\\\xc2\\\\x9b\\\\xe2\\\\x80"
      "\\\\xae' $'map\\\\xc2\\\\x9b2J\\\\xe2\\\\x80\\\\xaetxt.exe'\n\n"))
      << titled.out;
  std::filesystem::create_directory(dir.file("n"));
  for (const char* format : {"text", "markdown", "html", "json", "notes"}) {
    const bool notes = std::string_view(format) == "notes";
    Launch launch{{std::string("--format=") + format, "--title=" + raw[1] + raw[0], list}};
    if (notes) launch.arguments.emplace_back("-on");
    Outcome outcome = worlds(launch);
    EXPECT_EQ(outcome.status, 0) << format;
    const std::string document = notes ? dir.read("n/index.md") : outcome.out;
    EXPECT_GT(document.size(), 100) << format;
    for (const std::string& bytes : raw)
      EXPECT_EQ(document.find(bytes), std::string::npos) << format;
  }
  const Outcome json = worlds({{"--format=json", "--title=" + raw[1] + raw[0], list}});
  EXPECT_TRUE(json.out.starts_with("{\"title\":\"\\u202e\\u009b\",")) << json.out;
  const Outcome html = worlds({{"--format=html", "--title=" + raw[1] + raw[0], list}});
  EXPECT_NE(html.out.find("<title>&#x202E;\xef\xbf\xbd</title>"), std::string::npos);
}

// A map's other columns are each world's facts under its heading in text,
// in the list's order and without the empty ones, or as --columns chooses
// them; the cultures stay those of the list, the facts go into Markdown
// and HTML too, and JSON keeps every column whatever --columns says.
TEST_F(WorldsBinaryTest, EveryColumnIsAFactOfItsWorld) {
  dir.write("map.tsv",
            "Hex\tName\tUWP\tRemarks\tZone\tBases\tAllegiance\tStars\tPBG\n"
            "0101\tFerr\xc3\xa9\tA788899-C\tHi In\t\tN S\tImDd\tG2 V\t703\n"
            "0104\t\tB000000-0\t\tR\t\tNaHu\tM1 V\t000\n");
  const std::string ferre =
      without_cr(culture_of({"-uA788899-C"}, documents::world_seed(0, {"0101", "Ferr\xc3\xa9"})));
  const std::string empty =
      without_cr(culture_of({"-uB000000-0"}, documents::world_seed(0, {"0104", ""})));
  auto document = [&](const std::string& options, const std::string& ferre_facts,
                      const std::string& empty_facts) {
    return "map.tsv\nBase seed: 0\nString file: culture.str\nWorlds: 2\nCommand: culture-worlds "
           "--seed=0 " +
           options + "map.tsv\n\nFerr\xc3\xa9 (0101) A788899-C\n" + ferre_facts + ferre +
           "0104 B000000-0, with few or no people\n" + empty_facts + empty;
  };
  struct Case {
    std::vector<std::string> options;
    std::string expected, err;
  };
  const Case cases[] = {
      {{},
       document("", "Remarks: Hi In\nBases: N S\nAllegiance: ImDd\nStars: G2 V\nPBG: 703\n",
                "Zone: R\nAllegiance: NaHu\nStars: M1 V\nPBG: 000\n"),
       ""},
      {{"--columns=pbg,ZONE"},
       document("--columns=pbg,ZONE ", "PBG: 703\n", "PBG: 000\nZone: R\n"),
       ""},
      {{"--columns="}, document("--columns= ", "", ""), ""},
      {{"--columns", "Zone,Gravity,Name"},
       document("--columns=Zone,Gravity,Name ", "", "Zone: R\n"),
       "culture-worlds: --columns: no list has the columns \"Gravity\" and \"Name\"; the lists' "
       "other columns are Remarks, Zone, Bases, Allegiance, Stars and PBG\n"},
  };
  for (const Case& c : cases) {
    Launch launch{c.options};
    launch.arguments.emplace_back("map.tsv");
    Outcome outcome = worlds(launch);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, c.err);
    EXPECT_EQ(outcome.out, c.expected);
  }
  const Outcome markdown = worlds({{"--format=markdown", "--columns=Stars,Bases", "map.tsv"}});
  EXPECT_NE(
      markdown.out.find("\n## Ferr\xc3\xa9 (0101) A788899-C\n\n- Stars: G2 V\n- Bases: N S\n\n"),
      std::string::npos);
  const Outcome html = worlds({{"--format=html", "map.tsv"}});
  EXPECT_NE(html.out.find("A788899-C</h2>\n<table>\n<tr><th scope=\"row\"><bdi>Remarks</bdi></th>"
                          "<td><bdi>Hi In</bdi></td></tr>\n<tr><th scope=\"row\"><bdi>Bases"),
            std::string::npos);
  const Outcome json = worlds({{"--format=json", "map.tsv"}});
  EXPECT_EQ(without_opening(worlds({{"--format=json", "--columns=", "map.tsv"}}).out),
            without_opening(json.out));
  EXPECT_NE(json.out.find("\"columns\":{\"Remarks\":\"\",\"Zone\":\"R\","), std::string::npos);
}

}  // namespace
