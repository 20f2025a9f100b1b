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

// The whole file, or nothing when it cannot be read, is too long to be a
// note, or is reached through a link or is no regular file.
std::optional<std::string> read_note(const std::string& path) {
  console::OpenedInput opened = console::open_own_input(path.c_str());
  if (!opened) return std::nullopt;
  std::unique_ptr<console::InputFile> file = std::move(*opened);
  std::string bytes;
  char block[16 * 1024];
  for (;;) {
    std::int64_t got = file->read(block, sizeof block);
    if (got < 0) return std::nullopt;
    if (got == 0) break;
    bytes.append(block, static_cast<std::size_t>(got));
    if (bytes.size() > longest_note) return std::nullopt;
  }
  return bytes;
}

// A name that holds what cannot be read as a note: a link or anything but
// a regular file is refused as a replacement would refuse it; a regular
// file that could not be read, or is too long, is the referee's own.
NoteWritten unread_note(const std::string& path) {
  ReplacingOutput output;
  if (auto begun = output.begin_in_folder(path); !begun) return engine::Failure{begun.error()};
  return NoteFate::kept;
}

void report_note(const std::string& path, const NoteWritten& written) {
  if (!written)
    report(written.error().message);
  else if (*written == NoteFate::kept)
    report(path + ": edited since culture-worlds wrote it, or not one of its notes; kept");
}

}  // namespace

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): a note's name, then its bytes
NoteWritten write_note(const std::string& path, const std::string& bytes) {
  if (console::name_exists(path.c_str())) {
    std::optional<std::string> there = read_note(path);
    if (!there) return unread_note(path);
    if (*there == bytes) return NoteFate::unchanged;
    if (!note_is_as_written(*there)) return NoteFate::kept;
  }
  ReplacingOutput output;
  if (auto begun = output.begin_in_folder(path); !begun) return engine::Failure{begun.error()};
  put(output.file(), bytes);
  if (engine::Result<void> committed = output.commit(); !committed)
    return engine::Failure{FolderFileProblem{committed.error(), false}};
  return NoteFate::written;
}

// Each note that is refused is told and the others are still written; the
// index goes last, once every note it links is on disk.  A failure of the
// system stops the run, and the index is then left as it was.
bool write_note_folder(const FolderRun& run) {
  NotesFormat notes(run.info);
  NoteNames names;
  Culture culture(*run.info.strings, &run.missing_keys);
  bool refused = false;
  bool failed = false;
  auto write = [&](const std::string& stem, const std::string& bytes) {
    const std::string path =
        name_in_folder(run.folder, stem + note_extension, console::folder_separators());
    NoteWritten written = write_note(path, bytes);
    report_note(path, written);
    if (!written) (written.error().refused ? refused : failed) = true;
    return !failed;
  };
  // Every world is named before the first note is written, so that each
  // name hangs on the worlds' identities and not on the order of lists.
  bool read = run.for_each_world([&](const World& world, std::size_t number) {
    names.add(world, number);
    return true;
  });
  read = read && run.for_each_world([&](const World& world, std::size_t number) {
    const std::string stem = names.stem_of(world, number);
    return write(stem,
                 notes.world_note(roll_world(run.info.base_seed, world, number, culture), stem));
  });
  if (read && !failed) write(index_note_stem, notes.index_note());
  return read && !failed && !refused;
}

}  // namespace worlds
