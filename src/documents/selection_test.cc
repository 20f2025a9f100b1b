/*
 * Checks the selection's parsers, its tests of locations and profiles, and the two ways it is put
 * into words. Expected errors and phrases are compared in full, so a change of wording in
 * selection.cc must be made here too.
 */
#include "documents/selection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace documents {
namespace {

// The corners of every subsector, and what lies outside a sector.
TEST(Selection, SubsectorsOfASector) {
  // The locations lie on edges, where a division that is off by one would show: 0810 is the last
  // hex of A and 0901 is in the first column of B. 0000, 3301 and 0141 have four digits but fall
  // outside columns 1 to 32 or rows 1 to 40.
  struct Case {
    const char* location;
    char subsector;
  } cases[] = {{"0101", 'A'}, {"0810", 'A'}, {"0901", 'B'}, {"1710", 'C'}, {"2501", 'D'},
               {"3210", 'D'}, {"0111", 'E'}, {"1620", 'F'}, {"1921", 'K'}, {"0831", 'M'},
               {"2440", 'O'}, {"3240", 'P'}, {"0000", 0},   {"3301", 0},   {"0141", 0},
               {"101", 0},    {"A101", 0},   {"", 0}};
  for (const Case& c : cases) EXPECT_EQ(subsector_of(c.location), c.subsector) << c.location;
}

TEST(Selection, ParsesItsOptions) {
  EXPECT_EQ(*parse_subsectors("dCa"), "ACD");
  EXPECT_EQ(*parse_subsectors("CC"), "C");
  EXPECT_EQ(parse_subsectors("Q").error(), "--subsector=\"Q\": subsectors are letters from A to P");
  // The corners are given in reverse, so the four checks below hold only if both pairs were
  // swapped.
  HexRange hexes = *parse_hexes("0810-0101");
  EXPECT_EQ(hexes.first_column, 1);
  EXPECT_EQ(hexes.first_row, 1);
  EXPECT_EQ(hexes.last_column, 8);
  EXPECT_EQ(hexes.last_row, 10);
  EXPECT_TRUE(in_hexes(hexes, "0810"));
  EXPECT_TRUE(in_hexes(hexes, "0505"));
  EXPECT_FALSE(in_hexes(hexes, "0811"));
  EXPECT_FALSE(in_hexes(hexes, "0901"));
  EXPECT_FALSE(in_hexes(hexes, "x"));
  EXPECT_TRUE(in_hexes(*parse_hexes("1910"), "1910"));
  // Covers no text, a missing half, a location of three digits, a third location and a wrong
  // separator, all with the same message.
  for (const char* bad : {"", "0101-", "101-0810", "0101-0810-0101", "0101..0810"})
    EXPECT_EQ(parse_hexes(bad).error(),
              "--hex=\"" + std::string(bad) +
                  "\": a rectangle of locations is two of four digits, as in 0101-0810")
        << bad;
  ColumnTest test = *parse_column_test("Allegiance=ImDd,ImDc");
  EXPECT_EQ(test.heading, "Allegiance");
  EXPECT_EQ(test.values, (std::vector<std::string>{"ImDd", "ImDc"}));
  EXPECT_EQ(parse_column_test("Zone=").value().values, (std::vector<std::string>{""}));
  EXPECT_EQ(parse_column_test("Zone").error(),
            "--where=\"Zone\": a test is COLUMN=VALUE, as in --where=Zone=A");
  EXPECT_FALSE(parse_column_test("=A").ok());
}

TEST(Selection, WhollyUnknownProfiles) {
  // The escaped question mark keeps the characters before the separator from forming a trigraph;
  // the string still holds nine characters.
  EXPECT_TRUE(is_wholly_unknown("??????\?-?"));
  EXPECT_TRUE(is_wholly_unknown("??????\?/?"));
  EXPECT_FALSE(is_wholly_unknown("?100??\?-?"));
  EXPECT_FALSE(is_wholly_unknown("A788899-C"));
}

// The options in a fixed order, whatever order they were given in, and
// the fact that a document states.
TEST(Selection, OptionsAndFact) {
  Selection selection;
  EXPECT_TRUE(selection.empty());
  EXPECT_EQ(selection_fact(selection), "");
  // The members are filled in another order than they are written out, but the column tests keep
  // the order among themselves.
  selection.where.push_back({"Allegiance", {"ImDd", "ImDc", "NaHu"}});
  selection.where.push_back({"Zone", {""}});
  selection.where.push_back({"Bases", {"", "N S"}});
  selection.hexes = HexRange{1, 1, 8, 10};
  selection.subsectors = "AC";
  selection.skip_unknown = true;
  EXPECT_EQ(selection_options(selection),
            (std::vector<std::string>{"--subsector=AC", "--hex=0101-0810",
                                      "--where=Allegiance=ImDd,ImDc,NaHu",
                                      "--where=Zone=", "--where=Bases=,N S", "--skip-unknown"}));
  EXPECT_EQ(selection_fact(selection),
            "subsectors A and C, hexes 0101 to 0810, Allegiance ImDd, ImDc or NaHu, Zone empty, "
            "Bases empty or N S, worlds of unknown profile left out");
}

TEST(Selection, NearestValues) {
  const std::vector<std::string> codes{"NaHu", "ImDc", "ImDd", "ImDs", "ZhCo", "ImLa"};
  // Case is ignored, so ImDc, ImDd and ImDs are each one change from "imdx" and come in the order
  // of their text.
  EXPECT_EQ(nearest_values(codes, {"imdx"}, 3), (std::vector<std::string>{"ImDc", "ImDd", "ImDs"}));
  // A value is ranked by its nearest wanted text: NaHu is at 0 from itself, and ZhCo at 2 from
  // "Zh".
  EXPECT_EQ(nearest_values(codes, {"Zh", "NaHu"}, 2), (std::vector<std::string>{"NaHu", "ZhCo"}));
  EXPECT_EQ(listed_with_and({"A"}), "A");
  EXPECT_EQ(listed_with_and({"A", "B"}), "A and B");
  EXPECT_EQ(listed_with_and({"A", "B", "C"}), "A, B and C");
}

}  // namespace
}  // namespace documents
