/*
 * Checks the list reader in two passes: scan_list reads a list's bytes and reports a layout,
 * counts and problems, then visit_worlds reads the same file with that layout and hands over one
 * world at a time. Each fixture test stores its bytes as the platform's file "list" and opens it
 * through one helper, which leaves it open for the second pass. Good lists are compared as
 * flattened worlds and bad ones as line numbers with exact messages, so a change of wording or of
 * line counting shows up here. The small predicates on profiles and locations are tested alone,
 * without a file.
 */
#include "documents/world_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"

namespace documents {
namespace {

class WorldListTest : public test_support::PlatformTest {
 protected:
  // Replaces the file "list" and reopens it on every call, so a test may scan several lists in
  // turn. The open file stays in file_, because visit_worlds needs it together with the returned
  // layout.
  ListScan scan(const std::string& bytes, const ListOptions& options = {}) {
    platform.files["list"] = bytes;
    file_ = platform.open_input("list").value_or(nullptr);
    return scan_list(*file_, options);
  }

  // Every world as "LINE|NAME|LOCATION|PROFILE", after a scan that found
  // no problem.
  std::vector<std::string> worlds_of(const std::string& bytes, const ListOptions& options = {}) {
    // The options go to the scan alone; the visit learns the chosen column and whether to leave
    // out uninhabited worlds from found.layout.
    ListScan found = scan(bytes, options);
    // EXPECT rather than ASSERT, since a fatal assertion returns without a value and cannot stand
    // in a function that returns one. The first message is streamed so that a failure says what
    // the scan objected to.
    EXPECT_EQ(found.problem_count, 0u) << (found.problems.empty() ? "" : found.problems[0].message);
    std::vector<std::string> worlds;
    // Returning true from the visitor goes on to the next world.
    EXPECT_TRUE(visit_worlds(*file_, found.layout, [&](const World& w) {
                  worlds.push_back(std::to_string(w.line) + "|" + std::string(w.name) + "|" +
                                   std::string(w.location) + "|" + std::string(w.profile));
                  return true;
                }).ok());
    // The scan's count must equal what the visit delivers, also when worlds are left out: a list
    // of four with one uninhabited world skipped counts 3 in both passes.
    EXPECT_EQ(found.worlds, worlds.size());
    return worlds;
  }

  // The problems as "LINE: MESSAGE".
  std::vector<std::string> problems_of(const std::string& bytes, const ListOptions& options = {}) {
    std::vector<std::string> problems;
    // The loop's hidden reference binds to a member of the returned ListScan, which keeps the
    // whole temporary alive until the loop ends.
    for (const ListProblem& p : scan(bytes, options).problems)
      problems.push_back(std::to_string(p.line) + ": " + p.message);
    return problems;
  }

  // Holds the list opened last. It must stay open after scan returns, as the visit reads through
  // it.
  std::unique_ptr<console::InputFile> file_;
};

TEST(WorldProfile, Forms) {
  // A profile is seven characters, a separator and one more, with '?' for an unknown value. The
  // backslash in "?\?-" only breaks up the trigraph that two question marks and a hyphen would
  // form; the string holds plain question marks.
  for (const char* good : {"A788899-C", "??????\?-?", "?100??\?-?", "X000000-0", "ZZZZZZZ~Z",
                           "A788899?C", "E9A5B3C/0"})
    EXPECT_TRUE(is_world_profile(good)) << good;
  // The literal with \x7f is split because a hex escape takes every hex digit after it, and the C
  // that follows is one.
  for (const char* bad :
       {"", "a788899-C", "A78889-C", "A788899-CC", "A788899 C", "A788899-c", "A7888a9-C",
        "A788899\x7f"
        "C",
        "A788899-\xc3", "1788899-C"})
    EXPECT_FALSE(is_world_profile(bad)) << bad;
  EXPECT_TRUE(has_unknown_values("?100??\?-?"));
  EXPECT_FALSE(has_unknown_values("A788899-C"));
  // The fifth character, the population, decides: "B000000-0" has 0 there, "A788?99-C" has '?',
  // and an unknown population does not count as uninhabited. The last character plays no part, as
  // "A788899-0" shows.
  EXPECT_TRUE(is_uninhabited("B000000-0"));
  EXPECT_TRUE(is_uninhabited("?\?\?\?0\?\?-?"));
  EXPECT_FALSE(is_uninhabited("A788899-0"));
  EXPECT_FALSE(is_uninhabited("A788?99-C"));
  // Exactly four ASCII digits, with no check of range, so "0000" and "9999" pass. The last
  // counterexample is two Arabic digits that take four bytes in UTF-8: the right length, but not
  // ASCII.
  for (const char* location : {"0101", "3240", "0000", "9999"})
    EXPECT_TRUE(is_plain_location(location)) << location;
  for (const char* other : {"", "101", "01010", "01a1", "0101,", "+101", "\xd9\xa1\xd9\xa1"})
    EXPECT_FALSE(is_plain_location(other)) << other;
}

TEST_F(WorldListTest, Forms) {
  // The worlds are in the form worlds_of gives. The options come last and have a default, so a
  // case names them only where they matter.
  struct Case {
    const char* form;
    std::string bytes;
    std::vector<std::string> worlds;
    ListOptions options = {};
  };
  const std::string twelve_columns = "Name\tOld\tUWP\n";
  std::string mostly_old = twelve_columns;
  // Both columns hold profiles in more than half of the ten rows: Old in 8, UWP in all 10. The
  // fuller one must win although Old comes first; position decides only a tie, which a later case
  // covers.
  for (int i = 0; i < 10; ++i)
    mostly_old += "W" + std::to_string(i) + "\t" + (i < 8 ? "B000000-0" : "x") + "\tA788899-C\n";
  const Case cases[] = {
      {"plain, LF", "A788899-C Ferré\n", {"1|Ferré||A788899-C"}},
      {"plain, byte-order mark, CR LF, comments, blanks, no name",
       "\xef\xbb\xbf# map\r\n\r\n \t\r\nA788899-C  Ferré  \r\nB000000-0\r\n",
       {"4|Ferré||A788899-C", "5|||B000000-0"}},
      {"plain, tab before the name, unknown values",
       "A788899-C\tFerré du Nord\n??????\?-? Unknown\n?100??\?-? Half known",
       {"1|Ferré du Nord||A788899-C", "2|Unknown||??????\?-?", "3|Half known||?100??\?-?"}},
      {"plain, a location before or after the profile",
       "0104 C566243-9 Cantrel\nC566243-9 0104 Cantrel\n0104\tC566243-9\tCantrel\n"
       "  C566243-9\t0104   Cantrel  \n",
       {"1|Cantrel|0104|C566243-9", "2|Cantrel|0104|C566243-9", "3|Cantrel|0104|C566243-9",
        "4|Cantrel|0104|C566243-9"}},
      {"plain, a location and no name",
       "A788899-C 0101\n0102 A788899-C\n",
       {"1||0101|A788899-C", "2||0102|A788899-C"}},
      {"plain, names that start with digits",
       "A788899-C 01010 Suns\nA788899-C 101 Dalmatians\nA788899-C 0101Base\n"
       "A788899-C 0101-B\n0101 A788899-C 0102 Twin\nA788899-C 1984 Station\n",
       {"1|01010 Suns||A788899-C", "2|101 Dalmatians||A788899-C", "3|0101Base||A788899-C",
        "4|0101-B||A788899-C", "5|0102 Twin|0101|A788899-C", "6|Station|1984|A788899-C"}},
      {"table", "Name\tHex\tUWP\nFerré\t0101\tA788899-C\n", {"2|Ferré|0101|A788899-C"}},
      {"table, columns in any order, comments before the header, other columns",
       "# exported\n\n#\tnot a header\nUWP\tRemarks\tLocation\tName\nA788899-C\tHi\t0101\tFerré\n",
       {"5|Ferré|0101|A788899-C"}},
      {"table, byte-order mark, CR LF, spaces around fields, extra fields",
       "\xef\xbb\xbfName \t Hex\tUWP\r\n Ferré \t 0101 \t A788899-C \tmore\r\n",
       {"2|Ferré|0101|A788899-C"}},
      {"table, a world without a name and names that repeat",
       "Hex\tName\tUWP\n0102\t\tX000000-0\n0103\tTwin\tB000000-0\n0104\tTwin\tB000000-0\n",
       {"2||0102|X000000-0", "3|Twin|0103|B000000-0", "4|Twin|0104|B000000-0"}},
      {"table without a location", "Name\tUWP\nFerré\tA788899-C\n", {"2|Ferré||A788899-C"}},
      {"right-to-left name with a mark",
       "A788899-C القاهرة\u200f\u00a0x\n",
       {"1|القاهرة\u200f\u00a0x||A788899-C"}},
      {"table, the column with the most profiles",
       mostly_old,
       {"2|W0||A788899-C", "3|W1||A788899-C", "4|W2||A788899-C", "5|W3||A788899-C",
        "6|W4||A788899-C", "7|W5||A788899-C", "8|W6||A788899-C", "9|W7||A788899-C",
        "10|W8||A788899-C", "11|W9||A788899-C"}},
      {"table, both columns of profiles: the first",
       "Name\tA\tB\nx\tA788899-C\tB000000-0\n",
       {"2|x||A788899-C"}},
      {"table, --profile-column",
       "Name\tA\tB\nx\tA788899-C\tB000000-0\n",
       {"2|x||B000000-0"},
       ListOptions{"B"}},
      {"table, headings and --profile-column in any case",
       "NAME\thex\tuwp\nFerré\t0101\tA788899-C\n",
       {"2|Ferré|0101|A788899-C"},
       ListOptions{"UWP"}},
      {"table, header alone", "Name\tHex\tUWP\n", {}},
      {"comma-separated: quotes, a doubled quote, a comma and a line break in quotes, "
       "trailing empty columns and rows",
       "\xef\xbb\xbfHex,Name,UWP,,\r\n0101,\"Ferré, \"\"the Old\"\"\",A788899-C,,\r\n"
       "0102,\"Can\r\ntrel\",C566243-9,,\r\n0103, \"Fog\" ,B000000-0\r\n,,,,\r\n , ,,,\r\n",
       {"2|Ferré, \"the Old\"|0101|A788899-C", "3|Can trel|0102|C566243-9",
        "5|Fog|0103|B000000-0"}},
      {"semicolon-separated with decimal commas, the separator from the header",
       "Name;Hex;Gravity, g;UWP\nFerré;0101;0,85;A788899-C\n\"Can;trel\";0102;1,2;C566243-9\n",
       {"2|Ferré|0101|A788899-C", "3|Can;trel|0102|C566243-9"}},
      {"tab-separated, every field quoted",
       "\"Name\"\t\"Hex\"\t\"UWP\"\r\n\"Ferré\"\t\"0101\"\t\"A788899-C\"\r\n",
       {"2|Ferré|0101|A788899-C"}},
      {"tab-separated: quotes that do not enclose a field are text",
       "Name\tHex\tUWP\n\"Ferré\t0101\tA788899-C\n5\" Gun\t0102\tA788899-C\n"
       "\"Big\" Rock\t0103\tA788899-C\n",
       {"2|\"Ferré|0101|A788899-C", "3|5\" Gun|0102|A788899-C", "4|\"Big\" Rock|0103|A788899-C"}},
      {"locations that lost their leading zero, and others taken as they are",
       "Name,Hex,UWP\na,101,A788899-C\nb,0102,A788899-C\nc,A1,A788899-C\nd,,A788899-C\n",
       {"2|a|0101|A788899-C", "3|b|0102|A788899-C", "4|c|A1|A788899-C", "5|d||A788899-C"}},
      {"--skip-uninhabited leaves out a population of 0, but not an unknown one",
       "A788899-C a\nB000000-0 b\n?0?0?00-? c\nC00?0?0-? d\n",
       {"1|a||A788899-C", "3|c||?0?0?00-?"},
       ListOptions{"", true}},
      {"empty", "", {}},
      {"comments and blanks alone", "# nothing\n\n   \n", {}},
  };
  // worlds_of also expects a scan without problems, so each case checks both passes.
  for (const Case& c : cases) EXPECT_EQ(worlds_of(c.bytes, c.options), c.worlds) << c.form;
}

TEST_F(WorldListTest, BadLines) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> problems;
    ListOptions options = {};
  };
  // Naming the column bypasses the search for one with profiles in more than half of the lines. A
  // list whose single row has a bad profile would otherwise fail that search, and the problem
  // would be about the header instead of the row.
  const ListOptions uwp{"UWP"};
  // One problem is expected per bad line, even where a line holds two offending characters, as
  // with U+2067 and U+2069. ASCII controls are named by byte (0x1B), those from U+0080 up by code
  // point. Words quoted in a message have their non-ASCII bytes escaped, so "Ferré" appears as
  // Ferr\xc3\xa9. The list with one bad profile in five needs no named column: four of five is
  // more than half. "01\x1b" is split from "01" so that the escape does not take in the digits.
  const Case cases[] = {
      {"short profile",
       "A78889-C Ferré\n",
       {"1: the line's first word \"A78889-C\" is not a world profile (such as A788899-C)"}},
      {"lower case",
       "X000000-0 ok\na788899-C Ferré\n",
       {"2: the line's first word \"a788899-C\" is not a world profile (such as A788899-C)"}},
      {"no blank after the profile",
       "A788899-CX Ferré\n",
       {"1: the line's first word \"A788899-CX\" is not a world profile (such as A788899-C)"}},
      {"a location, then no profile",
       "0101 A78889-C Hexfirst\n0101\n",
       {"1: the word after the location 0101 \"A78889-C\" is not a world profile (such as "
        "A788899-C)",
        "2: the word after the location 0101 \"\" is not a world profile (such as A788899-C)"}},
      {"name first",
       "Ferré A788899-C\n",
       {"1: the line's first word \"Ferr\\xc3\\xa9\" is not a world profile (such as "
        "A788899-C)"}},
      {"missing column",
       "Name\tHex\tUWP\nFerré\t0101\n",
       {"2: no UWP field: the line has 2 fields, the header 3"},
       uwp},
      {"missing name column",
       "UWP\tName\nA788899-C\n",
       {"2: no Name field: the line has 1 fields, the header 2"},
       uwp},
      {"empty profile", "Name\tUWP\nFerré\t\n", {"2: no world profile in the UWP field"}, uwp},
      {"malformed profile",
       "Name\tUWP\nFerré\tA78889-C\n",
       {"2: UWP \"A78889-C\" is not a world profile (such as A788899-C)"},
       uwp},
      {"no Name column",
       "Hex\tUWP\n0101\tA788899-C\n",
       {"1: the header has no column headed Name"}},
      {"named column missing",
       "Name\tUWP\nx\tA788899-C\n",
       {"1: the header has no column headed \"Zed\" (--profile-column)"},
       ListOptions{"Zed"}},
      {"no column of profiles",
       "# map\nName\tHex\nFerré\t0101\n",
       {"2: no column holds world profiles (such as A788899-C) in more than half of the "
        "lines; --profile-column names the column"}},
      {"a short list with one bad profile: the bad line is named",
       "Name\tUWP\na\tA788899-C\nb\tA788899-C\nc\tA78899-C\nd\tA788899-C\ne\tB000000-0\n",
       {"4: UWP \"A78899-C\" is not a world profile (such as A788899-C)"}},
      {"no header line",
       "0101\tHexfirst\tA788899-C\n0102\tOther\tB000000-0\n",
       {"1: the list has no header line: its first line holds the world profile "
        "\"A788899-C\"; a tab-separated list starts with a line of column names"}},
      {"not UTF-8", "A788899-C Ferr\xe9\n", {"1: the name is not UTF-8 text"}},
      {"control character",
       "Name\tHex\tUWP\nFe\x01rré\t0101\tA788899-C\n",
       {"2: the Name field holds the control character 0x01"},
       uwp},
      {"control character in the location",
       "Name\tHex\tUWP\nFerré\t01\x1b"
       "01\tA788899-C\n",
       {"2: the Hex field holds the control character 0x1B"},
       uwp},
      {"C1 control character",
       "A788899-C Regina\n# note\nA788899-C Reg\u0085ina\n",
       {"3: the name holds the control character U+0085"}},
      {"last C1 control character in the location",
       "Name\tHex\tUWP\nFerré\t01\u009f01\tA788899-C\n",
       {"2: the Hex field holds the control character U+009F"},
       uwp},
      {"override",
       "A788899-C Regina\u202e\n",
       {"1: the name holds the bidirectional control U+202E, which can reorder the text after it"}},
      {"embedding",
       "Name\tHex\tUWP\nFerré\t0101\tA788899-C\n\u202aFerré\t0102\tA788899-C\n",
       {"3: the Name field holds the bidirectional control U+202A, which can reorder the text "
        "after it"},
       uwp},
      {"isolate",
       "A788899-C \u2067Regina\u2069\n",
       {"1: the name holds the bidirectional control U+2067, which can reorder the text after it"}},
      {"line too long",
       "A788899-C " + std::string(70000, 'x') + "\n",
       {"1: the line is longer than 65536 bytes"}},
      {"locations of one, two and five digits",
       "Hex\tName\tUWP\n1\ta\tA788899-C\n12\tb\tA788899-C\n01010\tc\tA788899-C\n",
       {"2: Hex \"1\" is not a location of four digits (such as 0101)",
        "3: Hex \"12\" is not a location of four digits (such as 0101)",
        "4: Hex \"01010\" is not a location of four digits (such as 0101)"},
       uwp},
      {"comma-separated without a header line",
       "0101,Regina,A788899-C\n",
       {"1: the list has no header line: its first line holds the world profile \"A788899-C\"; "
        "a comma-separated list starts with a line of column names"}},
      {"a quoted field that is never closed",
       "Name,Hex,UWP\nRegina,0101,A788899-C\n\"Cantrel,0102,C566243-9\nx,0103,A788899-C\n",
       {"3: the quoted field that starts on this line has no closing quote"}},
      {"every bad line",
       "A788899-C ok\nbad one\nX000000-0 ok\nbad two\n",
       {"2: the line's first word \"bad\" is not a world profile (such as A788899-C)",
        "4: the line's first word \"bad\" is not a world profile (such as A788899-C)"}},
  };
  for (const Case& c : cases) EXPECT_EQ(problems_of(c.bytes, c.options), c.problems) << c.what;
}

// A table's region and its other columns reach the world; a heading that
// repeats, or none, keeps its column out.
TEST_F(WorldListTest, RegionAndOtherColumns) {
  // Only Bases and Zone should come through as other columns. The sixth heading is empty, "bases"
  // repeats Bases but for case, and the last two hold a control character and a byte that is not
  // UTF-8. The row ends after six fields, so Zone, the seventh, is present with an empty value.
  ListScan found = scan(
      "Sector\tHex\tName\tUWP\tBases\t\tZone\tbases\tRe\x1bmarks\tAl\xe9g\n"
      "Deneb\t0101\tFerré\tA788899-C\tN S\tx\n");
  // Fatal, because the visit below relies on the layout of a scan that succeeded.
  ASSERT_EQ(found.problem_count, 0u);
  std::vector<std::string> seen;
  EXPECT_TRUE(visit_worlds(*file_, found.layout, [&](const World& w) {
                seen.push_back(std::string(w.region) + "|" + std::string(w.location));
                for (const auto& [heading, value] : w.columns)
                  seen.push_back(std::string(heading) + "=" + std::string(value));
                return true;
              }).ok());
  EXPECT_EQ(seen, (std::vector<std::string>{"Deneb|0101", "Bases=N S", "Zone="}));
  // A line too short for the region column has an empty region.
  EXPECT_EQ(worlds_of("Name\tHex\tUWP\tSector\nx\t0101\tA788899-C\n"),
            (std::vector<std::string>{"2|x|0101|A788899-C"}));
  // Columns that are only passed along are checked for control characters too, and the first one
  // found, 0x1B before 0x07, is the one reported.
  EXPECT_EQ(problems_of("Name\tUWP\tRemarks\nx\tA788899-C\ta\x1b]0;t\x07\n"),
            (std::vector<std::string>{"2: the Remarks field holds the control character 0x1B"}));
}

// Every row whose location lost its zero is counted, left out or not, and
// the first is named.
TEST_F(WorldListTest, CountsLocationsThatLostTheirZero) {
  ListScan found = scan("Hex,Name,UWP\n0101,a,A788899-C\n102,b,B000000-0\n103,c,A788899-C\n",
                        ListOptions{"", true});
  EXPECT_EQ(found.problem_count, 0u);
  EXPECT_EQ(found.worlds, 2u);
  EXPECT_EQ(found.restored_locations, 2u);
  EXPECT_EQ(found.first_restored.line, 3u);
  // The message holds the location as the list has it, before the zero is put back.
  EXPECT_EQ(found.first_restored.message, "102");
  EXPECT_EQ(scan("Hex\tName\tUWP\n0101\ta\tA788899-C\n").restored_locations, 0u);
}

TEST_F(WorldListTest, KeepsTheFirstProblemsAndCountsTheRest) {
  std::string bytes;
  for (int i = 0; i < 25; ++i) bytes += "bad\n";
  ListScan found = scan(bytes);
  EXPECT_EQ(found.problems.size(), problems_kept);
  EXPECT_EQ(found.problem_count, 25u);
  // Every line is bad, so the nth problem kept lies on line n; this shows that the earliest ones
  // are kept.
  EXPECT_EQ(found.problems.back().line, problems_kept);
}

TEST_F(WorldListTest, CountsWorldsWithUnknownValues) {
  // Rows a, c and d hold unknown values. Only d has 0 as its fifth character, so skipping
  // uninhabited worlds drops it from both counts: worlds go from 4 to 3, unknown from 3 to 2.
  const std::string list = "??????\?-? a\nA788899-C b\n?100??\?-? c\nB00?000-? d\n";
  ListScan found = scan(list);
  EXPECT_EQ(found.worlds, 4u);
  EXPECT_EQ(found.unknown, 3u);
  found = scan(list, ListOptions{"", true});
  EXPECT_EQ(found.worlds, 3u);
  EXPECT_EQ(found.unknown, 2u);
}

// Rows equal byte for byte, not only in name or profile; only when the
// list has no problem.
TEST_F(WorldListTest, RepeatedRows) {
  struct Case {
    std::string bytes;
    std::vector<std::string> repeats;  // "LINE: MESSAGE"
  } cases[] = {
      {"A788899-C a\nA788899-C b\nB000000-0 a\nA788899-C a \n", {}},
      {"A788899-C a\n# again\nA788899-C a\nB000000-0 b\nA788899-C a\n",
       {"3: the row repeats line 1; both are written",
        "5: the row repeats line 1; both are written"}},
      {"Name\tUWP\nx\tA788899-C\ny\tB000000-0\ny\tB000000-0\n",
       {"4: the row repeats line 3; both are written"}},
      {"A788899-C a\nA788899-C a\nbad\n", {}},
      {"Name\tUWP\nx\tA788899-C\nx\tA788899-C\ny\tbad\n", {}},
      {"Name\tUWP\nx\tA788899-C\n# x\tA788899-C\n\nx\tA788899-C\nx\tA788899-C\n",
       {"5: the row repeats line 2; both are written",
        "6: the row repeats line 2; both are written"}},
  };
  for (const Case& c : cases) {
    ListScan found = scan(c.bytes);
    std::vector<std::string> repeats;
    for (const ListProblem& p : found.repeats)
      repeats.push_back(std::to_string(p.line) + ": " + p.message);
    EXPECT_EQ(repeats, c.repeats) << c.bytes;
    EXPECT_EQ(found.repeat_count, c.repeats.size()) << c.bytes;
  }
}

// A list that changes between the scan and the writing is not written.
TEST_F(WorldListTest, ListChangedAfterTheScan) {
  ListScan found = scan("A788899-C a\nB000000-0 b\n");
  // The file is swapped and opened by hand, since calling scan again would make a new layout that
  // matches the new bytes.
  platform.files["list"] = "A788899-C a\nbroken\n";
  file_ = platform.open_input("list").value_or(nullptr);
  std::size_t seen = 0;
  engine::Result<void, ListProblem> read =
      visit_worlds(*file_, found.layout, [&](const World&) { return ++seen > 0; });
  ASSERT_FALSE(read.ok());
  // Worlds before the broken line have already been handed over when the error comes back, so a
  // caller must be ready to discard what it has taken.
  EXPECT_EQ(seen, 1u);
  EXPECT_EQ(read.error().line, 2u);
}

}  // namespace
}  // namespace documents
