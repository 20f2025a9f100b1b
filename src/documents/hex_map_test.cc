#include "documents/hex_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "documents/format_test_support.h"
#include "strings/keys.h"

namespace documents {
namespace {

std::size_t count_of(const std::string& text, std::string_view part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

// What a strict XML parser would refuse first in markup that uses no
// comments, CDATA or processing instructions but the declaration: a tag
// that closes what it did not open, an attribute value unquoted, a "<" or
// an "&" in text that begins no tag or reference; empty when none.
std::string xml_fault(std::string_view xml) {
  if (xml.starts_with("<?xml")) xml.remove_prefix(xml.find("?>") + 2);
  std::vector<std::string> open;
  for (std::size_t at = 0; at < xml.size(); ++at) {
    if (xml[at] == '&') {
      std::size_t end = xml.find(';', at);
      std::string_view name = xml.substr(at + 1, end - at - 1);
      bool known = name == "amp" || name == "lt" || name == "gt" || name == "quot" ||
                   name == "apos" || (name.starts_with('#') && name.size() > 1);
      if (end == std::string_view::npos || !known) return "a bare & at " + std::to_string(at);
      continue;
    }
    if (xml[at] != '<') continue;
    std::size_t end = xml.find('>', at);
    if (end == std::string_view::npos) return "a tag unclosed at " + std::to_string(at);
    std::string_view tag = xml.substr(at + 1, end - at - 1);
    if (std::count(tag.begin(), tag.end(), '"') % 2 != 0) return "a quote unpaired in a tag";
    if (tag.find('<') != std::string_view::npos) return "a < inside a tag";
    const bool closing = tag.starts_with('/');
    const bool empty = tag.ends_with('/');
    std::string name(
        tag.substr(closing ? 1 : 0, tag.find_first_of(" /", closing ? 1 : 0) - (closing ? 1 : 0)));
    if (closing) {
      if (open.empty() || open.back() != name) return "</" + name + "> closes nothing open";
      open.pop_back();
    } else if (!empty) {
      open.push_back(name);
    }
    at = end;
  }
  return open.empty() ? std::string() : "<" + open.back() + "> never closed";
}

TEST(HexMap, SectorHexesAreFourDigitsWithinTheSector) {
  struct Case {
    std::string_view location;
    std::optional<Hex> hex;
  };
  const Case cases[] = {{"0101", Hex{1, 1}},    {"3240", Hex{32, 40}},  {"0840", Hex{8, 40}},
                        {"0000", std::nullopt}, {"3301", std::nullopt}, {"0141", std::nullopt},
                        {"0100", std::nullopt}, {"101", std::nullopt},  {"01011", std::nullopt},
                        {"01a1", std::nullopt}, {"", std::nullopt}};
  for (const Case& c : cases) {
    std::optional<Hex> hex = sector_hex(c.location);
    ASSERT_EQ(hex.has_value(), c.hex.has_value()) << c.location;
    if (hex) {
      EXPECT_TRUE(hex->column == c.hex->column && hex->row == c.hex->row) << c.location;
    }
  }
}

TEST(HexMap, SubsectorsAreEightByTenInFourRowsOfFour) {
  struct Case {
    char letter;
    int column;
    int row;
  };
  const Case cases[] = {{'A', 1, 1}, {'D', 25, 1}, {'F', 9, 11}, {'M', 1, 31}, {'P', 25, 31}};
  for (const Case& c : cases) {
    MapFrame frame = subsector_frame(c.letter);
    EXPECT_EQ(frame.first_column, c.column) << c.letter;
    EXPECT_EQ(frame.first_row, c.row) << c.letter;
    EXPECT_EQ(frame.columns, 8);
    EXPECT_EQ(frame.rows, 10);
    EXPECT_EQ(frame.subsector, c.letter);
  }
}

class HexMapTest : public FormatTest {
 protected:
  HexMapTest() {
    set_string_file(test_support::string_file(
        {":ic2:Contact: Sealed away; strangers are turned back.", ":ic7:Contact: Used to visitors",
         ":ic12:Contact: Open <to> all & every one of them, gladly"}));
    EXPECT_TRUE(strings::load_string_file(file, platform));
    legend = map_legend(file, strings::aspect_index("ic"));
  }

  MapLegend legend;
};

// The legend runs over every value the aspect's dice can give, each with
// the words of its key's first text up to its first stop, shortened.
TEST_F(HexMapTest, LegendTakesTheStringFilesWords) {
  EXPECT_EQ(legend.aspect, "Contact");
  EXPECT_EQ(legend.code, "ic");
  EXPECT_EQ(legend.lowest, 2);
  EXPECT_EQ(legend.highest, 12);
  ASSERT_EQ(legend.labels.size(), 11U);
  EXPECT_EQ(legend.labels[0], "Sealed away");
  EXPECT_EQ(legend.labels[5], "Used to visitors");
  EXPECT_EQ(legend.labels[10], "Open <to> all & every one of them");
  const std::string svg = hex_map_svg({}, sector_frame(), legend, {"Map", "m"});
  EXPECT_NE(svg.find(">2 Sealed away</text>"), std::string::npos);
  EXPECT_NE(svg.find(">12 Open &lt;to&gt; all &amp; eve\xe2\x80\xa6</text>"), std::string::npos);
  EXPECT_NE(svg.find(">Contact (ic)</text>"), std::string::npos);
  EXPECT_EQ(xml_fault(svg), "");
}

// Every world inside the frame is a link to its culture at its hex, with
// its name and profile as text, escaped; those outside are not drawn.
TEST_F(HexMapTest, WorldsAreLinksAtTheirHexes) {
  const std::vector<MapWorld> worlds = {
      {"<b>&\"Ferr\xc3\xa9\"", "A788899-C", "#world-1", {1, 1}, 7, false, false},
      {"Twin", "C73A957-C", "#world-2", {2, 1}, 2, false, false},
      {"Far", "C73A957-C", "#world-3", {9, 1}, 12, false, false}};
  const std::string svg = hex_map_svg(worlds, subsector_frame('A'), legend, {"Map of A", "map-1"});
  EXPECT_EQ(xml_fault(svg), "");
  EXPECT_EQ(count_of(svg, "<a href="), 2U);
  EXPECT_NE(svg.find("<a href=\"#world-1\"><title>&lt;b&gt;&amp;&quot;Ferr\xc3\xa9&quot; 0101 "
                     "A788899-C, Contact 7</title>"),
            std::string::npos);
  EXPECT_NE(svg.find(">&lt;b&gt;&amp;&quot;Ferr\xc3\xa9&quot;</text>"), std::string::npos);
  EXPECT_EQ(svg.find("#world-3"), std::string::npos);
  // Column 1 stands half a row higher than column 2.
  EXPECT_NE(svg.find("<text x=\"42\" y=\"45.8\" font-size=\"6.5\">&lt;b&gt;"), std::string::npos);
  EXPECT_NE(svg.find("<text x=\"72\" y=\"63.1\" font-size=\"6.5\">Twin</text>"), std::string::npos);
  EXPECT_NE(svg.find("<title id=\"map-1-title\">Map of A</title>"), std::string::npos);
  EXPECT_NE(svg.find("<desc id=\"map-1-desc\">A hex grid of columns 01 to 08 and rows 01 to 10, "
                     "2 worlds"),
            std::string::npos);
  EXPECT_TRUE(svg.starts_with("<svg xmlns=\"http://www.w3.org/2000/svg\""));
  // A file of its own is sized at one and a half pixels to the unit.
  EXPECT_TRUE(hex_map_file(worlds, subsector_frame('A'), legend, {"Map", "m"})
                  .starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg "
                               "xmlns=\"http://www.w3.org/2000/svg\" width=\"417\" "
                               "height=\"766.1\" class=\"map\" viewBox=\"0 0 278 510.7\""));
}

// The grid has every hex of its frame, and the sector's its subsector
// lines; column and row numbers run along its edges.
TEST_F(HexMapTest, GridCoversTheFrame) {
  const std::string sector = hex_map_svg({}, sector_frame(), legend, {"Map", "m"});
  EXPECT_EQ(count_of(sector, "h-20z"), 32U * 40U);
  EXPECT_EQ(count_of(sector, "<line "), 3U);
  EXPECT_EQ(count_of(sector, "\" fill=\"none\"/>"), 3U);
  EXPECT_NE(sector.find(">3240</text>"), std::string::npos);
  EXPECT_NE(sector.find(">32</text>"), std::string::npos);
  EXPECT_NE(sector.find(">40</text>"), std::string::npos);
  const std::string subsector = hex_map_svg({}, subsector_frame('P'), legend, {"Map", "m"});
  EXPECT_EQ(count_of(subsector, "h-20z"), 8U * 10U);
  EXPECT_EQ(count_of(subsector, "<line "), 0U);
  EXPECT_NE(subsector.find(">2531</text>"), std::string::npos);
  EXPECT_NE(subsector.find(">3240</text>"), std::string::npos);
  EXPECT_EQ(subsector.find(">0101</text>"), std::string::npos);
}

// The low end, the high end, an unknown and an uninhabited world each have
// a mark of a shape of its own.
TEST_F(HexMapTest, MarksDifferInShape) {
  struct Case {
    MapWorld world;
    std::string_view mark;
  };
  const Case cases[] = {
      {{"Low", "A788899-C", "#a", {1, 1}, 2, false, false}, "h10l-5 9z\" fill=\"#440154\""},
      {{"High", "A788899-C", "#a", {1, 1}, 12, false, false}, "h10l-5-9z\" fill=\"#fde725\""},
      {{"Middle", "A788899-C", "#a", {1, 1}, 7, false, false}, "r=\"4.5\" fill=\"#21918c\""},
      {{"Unknown", "A7?8899-C", "#a", {1, 1}, 7, true, false}, "stroke-dasharray"},
      {{"Empty", "A780899-C", "#a", {1, 1}, 7, false, true}, "r=\"2.5\""},
  };
  for (const Case& c : cases) {
    const std::string svg = hex_map_svg({&c.world, 1}, subsector_frame('A'), legend, {"M", "m"});
    const std::string drawn =
        svg.substr(svg.find("<a href"), svg.find("</a>") - svg.find("<a href"));
    EXPECT_NE(drawn.find(c.mark), std::string::npos) << c.world.name << ": " << drawn;
  }
}

// Worlds outside the sector stay off the maps and are counted once per
// list; a list without a location is told once.
TEST_F(HexMapTest, AtlasGathersRegionsAndWarns) {
  DocumentInfo info{};
  info.strings = &file;
  MapAtlas atlas(info, 0);
  const World listed[] = {{"A", "0101", "A788899-C", 1, "Deneb", "one.tsv"},
                          {"B", "1015", "A788099-C", 2, "Deneb", "one.tsv"},
                          {"C", "3341", "A788899-C", 3, "Deneb", "one.tsv"},
                          {"D", "0000", "A788899-C", 4, "Deneb", "one.tsv"},
                          {"E", "0202", "A7?8899-C", 5, "Fore", "one.tsv"},
                          {"F", "", "A788899-C", 1, "", "two.tsv"},
                          {"G", "", "A788899-C", 2, "", "two.tsv"}};
  for (const World& each : listed) atlas.add(each, "#" + std::string(each.name));
  const std::vector<MapWorld> deneb = atlas.region("Deneb");
  ASSERT_EQ(deneb.size(), 2U);
  EXPECT_EQ(deneb[1].href, "#B");
  EXPECT_TRUE(deneb[1].uninhabited);
  EXPECT_EQ(MapAtlas::subsectors_of(deneb), "AF");
  EXPECT_EQ(MapAtlas::frame_of(deneb).subsector, 0);
  const std::vector<MapWorld> fore = atlas.region("Fore");
  ASSERT_EQ(fore.size(), 1U);
  EXPECT_TRUE(fore[0].unknown);
  EXPECT_EQ(MapAtlas::frame_of(fore).subsector, 'A');
  EXPECT_EQ(MapAtlas::in_subsector(deneb, 'F').size(), 1U);
  EXPECT_TRUE(atlas.region("").empty());
  const std::vector<std::string> expected = {
      "one.tsv: 2 locations lie outside 0101-3240 and are left off the map",
      "two.tsv: no world has a location; no map drawn of its worlds"};
  EXPECT_EQ(atlas.warnings(), expected);
}

}  // namespace
}  // namespace documents
