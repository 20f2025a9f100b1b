// A map of a region's worlds as SVG, laid out as referees draw sectors: a
// grid of 32 by 40 flat-topped hexes, columns staggered, ruled into 4 by 4
// subsectors of 8 by 10, each world at its location with its name, its
// profile and a mark for one aspect of its culture.  The marks differ by
// shape as well as by colour, so that a black-and-white print or a
// colour-blind reader can tell them apart.
#ifndef CULTURE_DOCUMENTS_HEX_MAP_H_
#define CULTURE_DOCUMENTS_HEX_MAP_H_

#include <cstddef>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "documents/document.h"
#include "documents/world_culture.h"
#include "strings/entries.h"

namespace documents {

// A hex of a sector: column 1 to 32, row 1 to 40.
struct Hex {
  int column = 0;
  int row = 0;
};

// The hex of a location of four digits; none for any other text, or one
// outside 0101-3240.
std::optional<Hex> sector_hex(std::string_view location);

// The hexes a map shows: the whole sector, or one subsector.
struct MapFrame {
  int first_column = 1;
  int first_row = 1;
  int columns = 32;
  int rows = 40;
  char subsector = 0;  // its letter, for a subsector's map
};
MapFrame sector_frame();
MapFrame subsector_frame(char letter);  // A to P

// A world as a map draws it.
struct MapWorld {
  std::string name;
  std::string profile;
  std::string href;  // where its culture is: "#world-3", a note's file
  Hex hex;
  int value = 0;  // of the map's aspect
  bool unknown = false;
  bool uninhabited = false;
};

// What the marks stand for: an aspect's values from lowest to highest,
// each with the string file's words for it.
struct MapLegend {
  std::string aspect;  // its name, as aspect_name gives it
  std::string code;
  int lowest = 0;
  int highest = 0;
  std::vector<std::string> labels;  // from lowest; the text of its key, shortened
  bool labels_utf8 = true;
};
MapLegend map_legend(const strings::StringFile& file, std::size_t aspect);

struct MapText {
  std::string_view title;  // of the map
  std::string_view id;     // unique within its document, for its title and desc
};

// The SVG element of the map, ending with a line feed; the worlds that lie
// outside frame are not drawn.  The worlds' names and profiles are UTF-8.
std::string hex_map_svg(std::span<const MapWorld> worlds, const MapFrame& frame,
                        const MapLegend& legend, const MapText& text);

// The same as a file of its own, with the XML declaration.
std::string hex_map_file(std::span<const MapWorld> worlds, const MapFrame& frame,
                         const MapLegend& legend, const MapText& text);

// A file name as a relative link: every byte but letters, digits, "-._~()/"
// percent-encoded.
std::string file_link(std::string_view name);

// A map as a file of its own: its name, "map.svg" for a document of one
// region, else "map-" and the region's words; its title; its bytes.
struct MapFile {
  std::string name;
  std::string title;
  std::string svg;
};

// The worlds of a document gathered for its maps, region by region, and
// what stays off them.
class MapAtlas {
 public:
  // The worlds' marks come from aspect, in the culture that each world's
  // seed rolls under info's base seed.
  MapAtlas(const DocumentInfo& info, std::size_t aspect);

  void add(const World& world, std::string href);

  // The worlds of region that lie in the sector, in the order added.
  std::vector<MapWorld> region(std::string_view name) const;
  // The frame of a region's map: the subsector that holds all its worlds,
  // else the sector.
  static MapFrame frame_of(std::span<const MapWorld> worlds);
  // The subsectors that the worlds lie in, in order; each gets a map of its
  // own when there is more than one.
  static std::string subsectors_of(std::span<const MapWorld> worlds);
  static std::vector<MapWorld> in_subsector(std::span<const MapWorld> worlds, char letter);

  const MapLegend& legend() const { return legend_; }
  // A file for each region with a world in the sector, in the order of
  // their names; a region without a name is titled title.
  std::vector<MapFile> files(std::string_view title) const;
  // The warnings for the lists: a count of the locations outside the
  // sector for each list that has some, and each list with worlds but no
  // location at all, once.
  std::vector<std::string> warnings() const;
  // Adds the warnings to what the document's info says, if it says any.
  void tell_warnings() const;

 private:
  struct ListCounts {
    std::size_t worlds = 0;
    std::size_t located = 0;
    std::size_t outside = 0;
  };

  const DocumentInfo& info_;
  std::size_t aspect_;
  MapLegend legend_;
  Culture culture_;
  std::map<std::string, std::vector<MapWorld>, std::less<>> regions_;
  std::vector<std::pair<std::string, ListCounts>> lists_;
};

}  // namespace documents

#endif  // CULTURE_DOCUMENTS_HEX_MAP_H_
