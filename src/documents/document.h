// A document of worlds, written as it goes: the formats share this outline
// and each writes its own bytes.
#ifndef CULTURE_DOCUMENTS_DOCUMENT_H_
#define CULTURE_DOCUMENTS_DOCUMENT_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/seams.h"
#include "documents/world_culture.h"
#include "documents/world_list.h"
#include "strings/entries.h"

namespace documents {

struct DocumentInfo {
  std::uint16_t base_seed = 0;
  std::string_view string_file;  // as shown_string_file shows it
  // Every key and text of the string file is valid UTF-8, so that the
  // formats that promise valid text need not look at each byte.
  bool string_file_utf8 = true;
  std::string_view title;
  std::string_view command;  // that writes the document again
  std::size_t world_count = 0;
  bool has_regions = false;  // some world of the lists names its region
  // The loaded string file that the worlds' texts come from.
  const strings::StringFile* strings = nullptr;
  // Which worlds of the lists the document holds, as selection_fact says;
  // empty: every world.
  std::string_view selection = {};
  // The lists' other columns that the text formats show as each world's
  // facts, by heading in any case, in this order; null: every column.
  const std::vector<std::string>* columns = nullptr;
  // The aspect that marks the worlds on a map, a row of strings::aspect_keys.
  std::size_t map_aspect = 0;
  // What the files that a document writes beside itself begin with, as
  // "deneb" for "deneb-map.svg" beside deneb.md; empty: it writes none.
  std::string_view side_stem = {};
  // Where a format's warnings go, in the order found, for the program to
  // print; null: nowhere.
  std::vector<std::string>* said = nullptr;
};

// A file that a format writes beside its document: its name, in the
// document's folder, and its bytes.
struct SideFile {
  std::string name;
  std::string bytes;
};

// One fact of the run, as the formats show it under the title.
struct RunFact {
  std::string_view label;
  std::string value;
};

// The base seed, the string file, the number of worlds, the selection if
// any and the command, in that order.
std::vector<RunFact> run_facts(const DocumentInfo& info);

struct WorldRecord {
  const World& world;
  std::size_t number;  // counted from 1 over all lists
  std::uint16_t seed;
  const Culture& culture;
};

// begin, then contents_entry for every world when has_contents, then world
// for every world, then end.  The worlds come in list order both times.
class DocumentFormat {
 public:
  virtual ~DocumentFormat() = default;
  virtual void begin(const DocumentInfo& info) = 0;
  virtual bool has_contents() const { return false; }
  virtual void contents_entry(const World&, std::size_t) {}
  virtual void world(const WorldRecord& record) = 0;
  virtual void end() = 0;
  // Each region's worlds come subsector by subsector, as its maps show them.
  virtual bool by_subsector() const { return false; }
  // The files beside the document, once it is written.
  virtual std::vector<SideFile> side_files() const { return {}; }
};

// The name, the region and location in brackets and the profile, as far
// as the list gives them: "Ferré (0101) A788899-C", "Ferré (Deneb 0101)
// A788899-C" in a list with regions, "0101 A788899-C" for a world without
// a name.
std::string world_heading(const World& world);

// A line of an aspect's text split into the aspect's label, the words
// before its first colon, and the rest: "Contact: Wary." is "Contact" and
// "Wary.".  A line whose colon ends no such words, or is not followed by
// a blank or the line's end, has an empty label and is all text.
struct LabelledLine {
  std::string_view label;
  std::string_view text;
};
LabelledLine split_label(std::string_view line);

// How a format writes a heading's parts: the name and the location, which
// come from the list, and the rest.
struct HeadingMarkup {
  std::string (*field)(std::string_view text);
  std::string (*other)(std::string_view text);
};

// The heading with its parts as the markup writes them.
std::string world_heading(const World& world, const HeadingMarkup& markup);

// What a world is called wherever it needs a name: its name, else its
// region and location, as "Fore 0103", else nothing.
std::string world_display_name(const World& world);
std::string world_display_name(const World& world, const HeadingMarkup& markup);

// The region and location, as "Fore 0103", either alone, or nothing.
std::string world_place(const World& world);

// A column of the list that a format shows as a fact of its world:
// heading, value.
using ColumnFact = std::pair<std::string_view, std::string_view>;

// The world's other columns that hold something, in the list's order, or,
// with chosen, the ones it names (heading in any case), in its order.
// facts is filled in place, so that one vector serves a whole document.
void world_facts(const World& world, const std::vector<std::string>* chosen,
                 std::vector<ColumnFact>& facts);

// What a reader must know beyond the profile as given: ", with unknown
// values", ", with few or no people" (a population of 0), both joined by
// "and", or nothing.
std::string world_marks(const World& world);

// What a reading format adds, in its own markup, to the first line of an
// aspect whose value a referee chose, as in "Contact: Wary. (chosen)".
inline constexpr std::string_view chosen_mark = "(chosen)";

inline void put(console::OutputFile& out, std::string_view bytes) {
  out.write(bytes.data(), bytes.size());
}

}  // namespace documents

#endif  // CULTURE_DOCUMENTS_DOCUMENT_H_
