// The names of the notes of a folder of notes: one file per world, named
// so that every system accepts it and that a notes app links to it, the
// same from run to run.
#ifndef CULTURE_DOCUMENTS_NOTE_NAMES_H_
#define CULTURE_DOCUMENTS_NOTE_NAMES_H_

#include <set>
#include <string>
#include <string_view>

#include "documents/world_list.h"

namespace worlds {

// The index note's name, which no world's note can take: theirs all end
// in a place or a profile in brackets.
inline constexpr char index_note_stem[] = "index";
inline constexpr char note_extension[] = ".md";

// text with every character that a file system or a note link refuses
// (/ \ : * ? " < > | # ^ [ ] and controls) as "-", blanks and dots taken
// off its end, and cut, at a character's start, to at most max_bytes.
std::string note_name_text(std::string_view text, std::size_t max_bytes);

// Gives each world of a run the stem of its note's file name: the name,
// or else the location, then the region and location in brackets, or the
// profile where the list has no location, as "Ferré (Deneb 0101)".  A
// stem that is taken (without regard to ASCII case, as Windows and macOS
// compare names) gets " 2", " 3" and so on, in list order; a reserved
// Windows device name gets "_".
class NoteNames {
 public:
  std::string stem_of(const World& world);

 private:
  std::set<std::string> taken_;
};

}  // namespace worlds

#endif  // CULTURE_DOCUMENTS_NOTE_NAMES_H_
