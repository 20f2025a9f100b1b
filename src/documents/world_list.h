// World lists: a world profile and a name per world, as plain lines or as a
// table with a header line, the way map tools export them and spreadsheets
// save them: tab-, comma- or semicolon-separated, fields quoted or not.
#ifndef CULTURE_DOCUMENTS_WORLD_LIST_H_
#define CULTURE_DOCUMENTS_WORLD_LIST_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/seams.h"
#include "documents/selection.h"
#include "engine/result.h"

namespace documents {

inline constexpr std::size_t no_column = static_cast<std::size_t>(-1);

// Nine characters: a capital letter, six profile digits (0 to 9, A to Z),
// any one visible character and a profile digit, any of them "?" for a
// value not yet known.
bool is_world_profile(std::string_view text);
bool has_unknown_values(std::string_view profile);
// A population digit of 0: no people, or next to none.
bool is_uninhabited(std::string_view profile);

// Headings are matched without regard to case, as map tools differ there.
bool same_heading(std::string_view a, std::string_view b);

// A location in a plain line: a word of four ASCII digits, as map tools
// number their hexes, such as 0101.
bool is_plain_location(std::string_view word);

// A world as one line of its list gives it.  The views point into the line
// and are valid until the next line is read.
struct World {
  std::string_view name;
  std::string_view location;
  std::string_view profile;
  std::size_t line = 0;
  // The table's region column, such as Sector: the same location can be in
  // several regions of one document.
  std::string_view region = {};
  // The name of the list the world is read from, as given, which outlives
  // the readings of the list; with the line, the world's identity.
  std::string_view list = {};
  // The table's other columns with a heading, in order: heading, value.
  std::vector<std::pair<std::string_view, std::string_view>> columns = {};
  // Room for a table line's fields, kept from line to line, so that one
  // World reads a whole list without an allocation per line.
  std::vector<std::string_view> fields = {};
  // Room for the fields that quotes change, which fields then point into.
  std::string unquoted = {};
  // The location with the leading zero that a spreadsheet dropped, which
  // location then points to; empty when the location came whole.
  std::string restored_location = {};
  // The values a referee chose for the world's aspects, in table order, 0
  // where the roll stands (see roll_world_culture); empty: none chosen.
  std::span<const std::int16_t> chosen = {};
};

enum class ListForm { empty, plain, table };

// How the lines of one list are read, as found from its first line that is
// neither blank nor a comment and, for a table, from its column of
// profiles.
struct ListLayout {
  ListForm form = ListForm::empty;
  std::size_t header_line = 0;
  // What separates a table's fields, as its header line shows: a tab, a
  // semicolon or a comma.
  char separator = '\t';
  std::vector<std::string> headings;
  std::size_t name_column = no_column;
  std::size_t location_column = no_column;
  std::size_t profile_column = no_column;
  std::size_t region_column = no_column;
  // The columns that a world keeps as they are, in order, once the
  // profile column is known.
  std::vector<std::size_t> other_columns;
  // Worlds with a population of 0 are checked but neither counted nor
  // visited, and so are the worlds that the selection leaves out.
  bool skip_uninhabited = false;
  Selection selection;
  // A table's column headed SS, which names each world's subsector.
  std::size_t subsector_column = no_column;
  // The column of each of the selection's tests; no_column where the list
  // has none.
  std::vector<std::size_t> where_columns;
};

struct ListOptions {
  // The heading of the column of profiles, in any case; empty: the
  // column that holds the most world profiles, if more than half of the
  // lines hold one there.
  std::string profile_column;
  bool skip_uninhabited = false;
  Selection selection = {};
};

// Lines that hold no world.
bool is_blank_line(std::string_view line);
bool is_comment_line(std::string_view line);

// The layout that the first line that is neither blank nor a comment
// starts.  A table's profile column is left to find_profile_column unless
// options name it.  A failure says what is wrong with the header.
engine::Result<void> read_first_line(std::string_view line, std::size_t number,
                                     const ListOptions& options, ListLayout& layout);

// The world on a line of the list's body, or what is wrong with the line.
// The world is filled in place, so that one World serves a whole list.
engine::Result<void> read_world(std::string_view line, std::size_t number, const ListLayout& layout,
                                World& world);

struct ListProblem {
  std::size_t line;  // 0: the list as a whole
  std::string message;
};

// What reading a whole list found.
struct ListScan {
  ListLayout layout;
  std::size_t worlds = 0;   // the worlds the layout does not leave out
  std::size_t unknown = 0;  // of those, the worlds whose profile holds a "?"
  // The regions that the worlds name, in order of first appearance: the
  // first regions_kept of them, and whether there are more.
  std::vector<std::string> regions;
  bool more_regions = false;
  std::size_t problem_count = 0;
  std::vector<ListProblem> problems;  // the first few of them
  // Rows that repeat an earlier row byte for byte, looked for when there
  // was no problem: worth a warning, as a document would hold that world
  // twice.
  std::size_t repeat_count = 0;
  std::vector<ListProblem> repeats;  // the first few of them
  // Rows whose location of three digits was read with its leading zero
  // restored, and the first of them: worth a warning, as a spreadsheet
  // drops that zero without a word.
  std::size_t restored_locations = 0;
  ListProblem first_restored = {0, {}};  // its line and its location as given
  // What the selection met among the worlds that --skip-uninhabited keeps,
  // to say what a selection that matches nothing could have matched.
  struct Selected {
    std::size_t rows = 0;      // the worlds it was tried on
    std::size_t left_out = 0;  // of those, the worlds it left out
    std::size_t in_subsectors = 0;
    std::size_t in_hexes = 0;
    std::size_t known = 0;             // the worlds whose profile is not wholly unknown
    std::vector<std::size_t> meeting;  // for each test of where, the worlds that meet it
    std::string subsectors;            // the subsector letters of the worlds, in order
    std::optional<HexRange> hexes;     // the rectangle the worlds' locations lie in
    // For each test of where, the values of its column, in order of first
    // appearance, the first regions_kept of them.
    std::vector<std::vector<std::string>> values;
  } selected;
};

// How many regions a scan keeps by name: enough for a document's title
// and its groups, few enough to look through for every world.
inline constexpr std::size_t regions_kept = 64;

// How many problems a scan keeps; the rest are only counted.
inline constexpr std::size_t problems_kept = 10;

// Reads the list from its start, twice for a table (once to find the
// column of profiles, once to check every line), and checks every line;
// once more when rows may repeat, to tell which do, unless the column of
// profiles was looked for, as the reading that finds it also gives the
// filter every row.
ListScan scan_list(console::InputFile& file, const ListOptions& options);

// Reads the list from its start once more and hands visit every world in
// order, each with list as its list's name; stops early when visit
// returns false.  Fails with the problem when a line can no longer be read
// as the scan read it.
using WorldVisitor = std::function<bool(const World&)>;
engine::Result<void, ListProblem> visit_worlds(console::InputFile& file, const ListLayout& layout,
                                               const WorldVisitor& visit,
                                               std::string_view list = {});

}  // namespace documents

#endif  // CULTURE_DOCUMENTS_WORLD_LIST_H_
