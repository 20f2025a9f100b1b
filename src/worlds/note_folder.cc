/*
 * Decides for each note whether it may be written, and drives that decision over a whole run.
 * write_note compares the file already there with the new bytes and replaces it only if it still
 * passes note_is_as_written; write_note_folder feeds it one note per world, then the index. A kept
 * note is reported and the run goes on, while a failed write ends it.
 */
#include "worlds/note_folder.h"

#include <memory>
#include <optional>

#include "console/console.h"
#include "documents/document.h"
#include "documents/file_names.h"
#include "documents/list_document.h"
#include "documents/note_names.h"
#include "documents/notes_format.h"
#include "documents/world_culture.h"
#include "worlds/list_files.h"
#include "worlds/output_file.h"

namespace worlds {
namespace {

// A note is a page of text; anything longer is a referee's own writing.
constexpr std::size_t longest_note = 1 << 20;

// The whole file, or nothing when it cannot be read or is too long to be
// a note.
std::optional<std::string> read_note(const std::string& path) {
  console::OpenedInput opened = console::open_input(path.c_str());
  if (!opened) return std::nullopt;
  std::unique_ptr<console::InputFile> file = std::move(*opened);
  std::string bytes;
  char block[16 * 1024];
  for (;;) {
    std::int64_t got = file->read(block, sizeof block);
    if (got < 0) return std::nullopt;
    if (got == 0) break;
    bytes.append(block, static_cast<std::size_t>(got));
    // Tested after each block, so at most one block beyond the limit is held in memory; a note of
    // exactly 1048576 bytes still passes.
    if (bytes.size() > longest_note) return std::nullopt;
  }
  return bytes;
}

}  // namespace

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): a note's name, then its bytes
engine::Result<NoteFate> write_note(const std::string& path, const std::string& bytes) {
  if (console::name_exists(path.c_str())) {
    std::optional<std::string> there = read_note(path);
    if (there && *there == bytes) return NoteFate::unchanged;
    // A file that exists but could not be read, or is too long, counts as the referee's: with its
    // content unknown, it must not be replaced.
    if (!there || !note_is_as_written(*there)) return NoteFate::kept;
  }
  ReplacingOutput output;
  if (engine::Result<void> begun = output.begin(path); !begun)
    return engine::Failure{begun.error()};
  put(output.file(), bytes);
  if (engine::Result<void> committed = output.commit(); !committed)
    return engine::Failure{committed.error()};
  return NoteFate::written;
}

bool write_note_folder(const FolderRun& run) {
  NotesFormat notes(run.info);
  NoteNames names;
  Culture culture(*run.info.strings);
  std::optional<std::string> problem;
  // Returning false tells for_each_world to stop, and problem carries the reason out of the loop.
  auto write = [&](const std::string& stem, const std::string& bytes) {
    const std::string path = name_in_folder(run.folder, stem + note_extension);
    engine::Result<NoteFate> written = write_note(path, bytes);
    if (!written) problem = written.error();
    if (written && *written == NoteFate::kept)
      report(path + ": edited since culture-worlds wrote it, or not one of its notes; kept");
    return !problem;
  };
  bool read = run.for_each_world([&](const World& world, std::size_t number) {
    const std::string stem = names.stem_of(world);
    return write(stem,
                 notes.world_note(roll_world(run.info.base_seed, world, number, culture), stem));
  });
  // Written only after a complete pass over the worlds. Its result needs no test here, as the
  // lambda leaves a failure in problem.
  if (read && !problem) write(index_note_stem, notes.index_note());
  if (problem) report(*problem);
  return read && !problem;
}

}  // namespace worlds
