// The names of the notes of a folder of notes: one file per world, named
// so that every system accepts it and that a notes app links to it, the
// same from run to run.
#ifndef CULTURE_DOCUMENTS_NOTE_NAMES_H_
#define CULTURE_DOCUMENTS_NOTE_NAMES_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "documents/list_text.h"
#include "documents/world_list.h"

namespace documents {

// The index note's name, which no world's note takes, whatever its case
// or its cut: NoteNames holds it taken from the start.
inline constexpr char index_note_stem[] = "index";
inline constexpr char note_extension[] = ".md";

// text with every character that a file system or a note link refuses
// (/ \ : * ? " < > | # ^ [ ] and controls), and every hidden mover of
// engine::is_hidden_mover, which a file name would hold unseen, as "-",
// blanks and dots taken off its end, and cut, at a character's start, to
// at most max_bytes.
std::string note_name_text(std::string_view text, std::size_t max_bytes);

// Gives each world of a run the stem of its note's file name: the name and
// then the region and location in brackets, or the profile where the list
// has no location, as "Ferré (Deneb 0101)"; for a world without a name,
// its region and location alone (world_display_name), as "Fore 0103"; a
// reserved Windows device name gets "_", and each dot that begins a stem,
// which would hide the file, is written as "_".  Stems that fold alike
// (folded_name: as Windows and macOS could take them for one, the index's
// own among them) are told apart by " 2", " 3" and so on, given in the
// order of the worlds' identities, the list's name as given and the line,
// never in the order of the lists: a world keeps its note's name when the
// lists are given in another order, and when lists whose names sort after
// its own, or rows after its own, are added.
class NoteNames {
 public:
  // Takes in the world that the document numbers number (from 1); every
  // world of the run comes before the first stem is asked for.
  void add(const World& world, std::size_t number);
  // The stem of the note of that world, numbered number when added.
  std::string stem_of(const World& world, std::size_t number);
  // The stem that earlier versions gave the note of a world without a name
  // but with a place: the place and then the profile in brackets, as
  // "Fore 0103 (---------)"; empty for every other world and for one whose
  // stem is numbered.
  std::string earlier_stem_of(const World& world, std::size_t number);

 private:
  struct Identity {
    std::string_view list;  // the list's name, which outlives the run
    std::size_t line;
    std::size_t number;
    Digest folded;  // of the folded stem, to which a number may be added
  };
  void number_repeats();

  std::vector<Identity> added_;
  // For each world by its number: 0 or 1 for none, else the number that
  // its stem takes.
  std::vector<std::size_t> repeat_;
  bool numbered_ = false;
};

}  // namespace documents

#endif  // CULTURE_DOCUMENTS_NOTE_NAMES_H_
