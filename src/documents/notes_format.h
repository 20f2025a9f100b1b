// The notes format: one Markdown note per world, as notes apps keep them,
// with YAML front matter that parsers read back exactly, and an index
// note that links every world.  What a world's note holds of the run is
// one marked part: the front matter's keys from culture_worlds_id to the
// digest, and the body between two HTML comments that notes apps do not
// show.  The digest covers that part alone, so that a later run can tell
// an edit inside it from the referee's own lines around it, and replace
// the part while keeping those lines.
#ifndef CULTURE_DOCUMENTS_NOTES_FORMAT_H_
#define CULTURE_DOCUMENTS_NOTES_FORMAT_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "documents/document.h"
#include "documents/fragments.h"

namespace documents {

class NotesFormat {
 public:
  explicit NotesFormat(const DocumentInfo& info) : info_(info) {}

  // The note of one world: its front matter (its id, name, location,
  // region, profile, world seed, base seed, string file, each aspect's
  // value and key, the other columns, then each aspect's label and each
  // column as a property of its own), then its heading, its other columns
  // in one line, and its culture, a paragraph per line.  The world goes
  // into the index, linked as link.  id is the world's identity in the
  // run; empty: world_id.
  std::string world_note(const WorldRecord& record, std::string_view link,
                         std::string_view id = {});
  // The index note: the title, the run's facts, and a link to every world
  // given to world_note so far, under a heading for each region and in it
  // for each subsector.
  std::string index_note() const;
  // A map that the index embeds under its title: its file beside the
  // index, and what it shows.
  void add_map(std::string_view file, std::string_view title);

 private:
  struct IndexEntry {
    std::string region;
    char subsector;  // 0 for none
    std::string line;
  };
  std::string flat_properties(const WorldRecord& record);
  std::string index_links() const;
  const std::string& aspect_label(const AspectTexts& aspect, const strings::StringFile& file);

  const DocumentInfo& info_;
  FragmentCache aspects_;
  FragmentCache flat_aspects_;
  std::vector<std::string> aspect_labels_;
  std::vector<IndexEntry> index_entries_;
  std::string maps_;  // Markdown, a paragraph per map
};

// A world's identity, as its note's front matter names it: "w" and the 16
// hex digits of the 64-bit FNV-1a of its region, a unit separator (0x1F),
// its location, 0x1F and its name.  Those are what its seed comes from,
// and its region, so that it stays the same whatever the string file, the
// profile or the other columns are.
std::string world_id(const World& world);

// The id that a note's front matter gives as culture_worlds_id; empty
// when it gives none.
std::string note_world_id(std::string_view bytes);

// What a later run writes over a note that is there, given the note it
// would write: the new note where the one there is still as written
// (note_is_as_written); for a note with its marked part untouched, the new
// marked part with every byte of the referee's around it as it was;
// nothing where the referee changed the marked part, or the note has no
// marked part and was edited, or is none of culture-worlds' notes.
std::optional<std::string> merged_note(std::string_view there, std::string_view fresh);

// True when the bytes are a note exactly as culture-worlds wrote it: its
// digest line is there and matches what it covers, and the note holds
// nothing else.
bool note_is_as_written(std::string_view bytes);

// A map of a folder of notes with the digest of its other bytes in an XML
// comment as its second line, after the declaration, as
// "<!-- culture_worlds_digest: fnv1a32-0123abcd -->", so that a later run
// can tell a map as written from one the referee edited.
std::string map_with_digest(std::string_view svg);

// True when the bytes are a map exactly as map_with_digest wrote it.
bool map_is_as_written(std::string_view bytes);

}  // namespace documents

#endif  // CULTURE_DOCUMENTS_NOTES_FORMAT_H_
