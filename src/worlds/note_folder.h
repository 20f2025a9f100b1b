// Writing a folder of notes that a referee edits: a note is written where
// there is none, or where it is still exactly as culture-worlds wrote it,
// each through a new file that takes its name only once it is whole; an
// edited note is kept.
#ifndef CULTURE_WORLDS_NOTE_FOLDER_H_
#define CULTURE_WORLDS_NOTE_FOLDER_H_

#include <string>

#include "engine/result.h"
#include "worlds/folder_run.h"
#include "worlds/output_file.h"

namespace worlds {

enum class NoteFate {
  written,    // new, or replacing culture-worlds' own note
  unchanged,  // the note there already holds these bytes
  kept,       // the note there was edited, or is not one of culture-worlds'
};

// What became of the note, or why it was not written: refused for what
// its name holds (a link, anything but a regular file, a file with other
// names), or a failure of the system.
using NoteWritten = engine::Result<NoteFate, FolderFileProblem>;
NoteWritten write_note(console::Files& files, const std::string& path, const std::string& bytes);

// --format=notes: a note per world and the index note, into the run's
// folder; tells each note that is kept or refused, and what failed.
bool write_note_folder(const FolderRun& run);

}  // namespace worlds

#endif  // CULTURE_WORLDS_NOTE_FOLDER_H_
