// The part of a map that a run writes: the worlds of some subsectors, of
// a rectangle of locations, with given values in given columns, or with
// some profile known.  A selected world keeps its culture, as its seed
// comes from its location and name only.
#ifndef CULTURE_DOCUMENTS_SELECTION_H_
#define CULTURE_DOCUMENTS_SELECTION_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/result.h"

namespace documents {

// Locations from first to last, column and row each within both: a
// rectangle of a map's hexes.
struct HexRange {
  int first_column = 0;
  int first_row = 0;
  int last_column = 0;
  int last_row = 0;
};

// A column's heading, in any case, and the values any of which it may
// hold.
struct ColumnTest {
  std::string heading;
  std::vector<std::string> values;
};

struct Selection {
  std::string subsectors;  // letters from A to P, in order, each once
  std::optional<HexRange> hexes;
  std::vector<ColumnTest> where;
  bool skip_unknown = false;  // leaves out the worlds whose whole profile is unknown

  bool empty() const { return subsectors.empty() && !hexes && where.empty() && !skip_unknown; }
};

// --subsector's value: letters from A to P in any case, as a sector's 4 by
// 4 grid of subsectors names them.
engine::Result<std::string> parse_subsectors(std::string_view text);
// --hex's value: two locations of four digits, as in 0101-0810.
engine::Result<HexRange> parse_hexes(std::string_view text);
// --where's value: COLUMN=VALUE[,VALUE...].
engine::Result<ColumnTest> parse_column_test(std::string_view text);

// The subsector letter of a location of four digits in a sector of 32 by
// 40 hexes laid out as 4 by 4 subsectors of 8 by 10; 0 for any other.
char subsector_of(std::string_view location);
// The subsector letter that an SS column's field names, A to P in any
// case; 0 for any other.
char subsector_named(std::string_view field);
bool in_hexes(const HexRange& hexes, std::string_view location);
// All but the world profile's separator is "?".
bool is_wholly_unknown(std::string_view profile);

// The options of the command line that make the selection, in order,
// each as NAME=VALUE (or a flag alone).
std::vector<std::string> selection_options(const Selection& selection);
// What a document says of its selection, as "subsectors A and B, Zone A
// or R"; empty when it selects every world.
std::string selection_fact(const Selection& selection);

// "a", "a and b", "a, b and c".
std::string listed_with_and(const std::vector<std::string>& items);

// Of values, those nearest to any of wanted (by edit distance, ignoring
// case), in the order of nearness and then of values, at most count.
std::vector<std::string> nearest_values(const std::vector<std::string>& values,
                                        const std::vector<std::string>& wanted, std::size_t count);

}  // namespace documents

#endif  // CULTURE_DOCUMENTS_SELECTION_H_
