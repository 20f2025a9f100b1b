// Writing a folder of notes that a referee edits: a note is written where
// there is none, or where it is still exactly as culture-worlds wrote it,
// each through a new file that takes its name only once it is whole; an
// edited note is kept.
#ifndef CULTURE_WORLDS_NOTE_FOLDER_H_
#define CULTURE_WORLDS_NOTE_FOLDER_H_

#include <optional>
#include <string>

namespace worlds {

enum class NoteFate {
  written,    // new, or replacing culture-worlds' own note
  unchanged,  // the note there already holds these bytes
  kept,       // the note there was edited, or is not one of culture-worlds'
};

struct NoteWrite {
  NoteFate fate = NoteFate::written;
  // Why the note could not be written; the run stops.
  std::optional<std::string> problem;
};

NoteWrite write_note(const std::string& path, const std::string& bytes);

}  // namespace worlds

#endif  // CULTURE_WORLDS_NOTE_FOLDER_H_
