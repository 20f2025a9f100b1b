#include "worlds/note_folder.h"

#include <algorithm>
#include <optional>
#include <tuple>
#include <unordered_map>

#include "documents/document.h"
#include "documents/file_names.h"
#include "documents/hex_map.h"
#include "documents/list_document.h"
#include "documents/note_names.h"
#include "documents/notes_format.h"
#include "documents/world_culture.h"
#include "worlds/diagnostics.h"
#include "worlds/list_files.h"
#include "worlds/output_file.h"
#include "worlds/vault_notes.h"

namespace worlds {
namespace {

// A name that holds what cannot be read as a note: a link or anything but
// a regular file is refused as a replacement would refuse it; a regular
// file that could not be read, or is too long, is the referee's own.
NoteWritten unread_note(console::Files& files, const std::string& path) {
  ReplacingOutput output;
  if (auto begun = output.begin_in_folder(files, path); !begun)
    return engine::Failure{begun.error()};
  return NoteFate::kept;
}

// what: the kind of file the folder holds, as "notes" or "maps".
void report_note(console::Process& process, const std::string& path, const NoteWritten& written,
                 std::string_view what = "notes") {
  if (!written)
    report(process, written.error().message);
  else if (*written == NoteFate::kept)
    report(process, path + ": edited since culture-worlds wrote it, or not one of its " +
                        std::string(what) + "; kept");
}

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): a note's name, then its bytes
NoteWritten replace_note(console::Files& files, const std::string& path, const std::string& bytes) {
  ReplacingOutput output;
  if (auto begun = output.begin_in_folder(files, path); !begun)
    return engine::Failure{begun.error()};
  documents::put(output.file(), bytes);
  if (engine::Result<void> committed = output.commit(); !committed)
    return engine::Failure{FolderFileProblem{committed.error(), false}};
  return NoteFate::written;
}

// The ids of a run's worlds: world_id, and for a world that the lists
// repeat (the same region, location and name again) " 2", " 3" and so on
// in the order of the worlds' identities, the list's name as given and the
// line, so that each note has an id of its own whatever the order of the
// lists.
class RunIds {
 public:
  void add(const documents::World& world, std::size_t number) {
    added_.push_back({world.list, world.line, number, documents::world_id(world)});
  }
  std::string of(std::size_t number) {
    if (ids_.empty()) number_repeats();
    return ids_[number - 1];
  }

 private:
  struct Identity {
    std::string_view list;
    std::size_t line;
    std::size_t number;
    std::string id;
  };
  void number_repeats() {
    std::sort(added_.begin(), added_.end(), [](const Identity& a, const Identity& b) {
      return std::tie(a.list, a.line, a.number) < std::tie(b.list, b.line, b.number);
    });
    std::unordered_map<std::string, std::size_t> seen;
    for (Identity& identity : added_) {
      const std::size_t n = ++seen[identity.id];
      if (identity.number > ids_.size()) ids_.resize(identity.number);
      ids_[identity.number - 1] = n > 1 ? identity.id + " " + std::to_string(n) : identity.id;
    }
    added_ = {};
  }

  std::vector<Identity> added_;
  std::vector<std::string> ids_;  // by the world's number
};

// Where the world's note is: where the run names it when it is there or
// no note in the folder gives the world's id, else where the referee
// moved or renamed it.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): the id, then the name the run gives
std::string note_place(const NotesById& found, const std::string& id, const std::string& named) {
  auto at = found.find(id);
  if (at == found.end() ||
      std::find(at->second.begin(), at->second.end(), named) != at->second.end())
    return named;
  return at->second.front();
}

// The note that an earlier version wrote for a world without a name under
// its earlier name (NoteNames::earlier_stem_of), taken as the world's own
// where the run's name is free and it gives no id, so that a later run
// writes no second note: named, or else the earlier name.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): the folder, the name, the earlier stem
std::string earlier_place(console::Files& files, std::string_view folder, const std::string& named,
                          const std::string& earlier_stem) {
  if (earlier_stem.empty()) return named;
  const auto path = [&folder](const std::string& name) {
    return documents::name_in_folder(folder, name, console::folder_separators());
  };
  const std::string earlier = earlier_stem + documents::note_extension;
  if (files.name_exists(path(named).c_str()) || !files.name_exists(path(earlier).c_str()))
    return named;
  std::optional<std::string> there = read_note(files, path(earlier));
  return there && documents::note_world_id(*there).empty() ? earlier : named;
}

// A link to a note by its place in the folder, as notes apps resolve it.
std::string link_to(const std::string& name) {
  return name.substr(0, name.size() - std::string_view(documents::note_extension).size());
}

}  // namespace

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): a note's name, then its bytes
NoteWritten write_note(console::Files& files, const std::string& path, const std::string& bytes) {
  if (files.name_exists(path.c_str())) {
    std::optional<std::string> there = read_note(files, path);
    if (!there) return unread_note(files, path);
    if (*there == bytes) return NoteFate::unchanged;
    std::optional<std::string> merged = documents::merged_note(*there, bytes);
    if (!merged) return NoteFate::kept;
    if (*merged == *there) return NoteFate::unchanged;
    return replace_note(files, path, *merged);
  }
  return replace_note(files, path, bytes);
}

namespace {

// A map written where there is none or the one there is as written
// (documents::map_is_as_written); one the referee edited is kept.  A
// sector's map may be longer than a note; one over twice the new map's
// size is no map as written, and is kept unread.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): a map's name, then its bytes
NoteWritten write_map(console::Files& files, const std::string& path, const std::string& svg) {
  if (files.name_exists(path.c_str())) {
    std::optional<std::string> there =
        read_note(files, path, std::max(longest_note, 2 * svg.size()));
    if (!there) return unread_note(files, path);
    if (*there == svg) return NoteFate::unchanged;
    if (!documents::map_is_as_written(*there)) return NoteFate::kept;
  }
  return replace_note(files, path, svg);
}

// Each region's map beside the notes it links, drawn anew on every run as
// the list has it and written as a note is, through the same refusals;
// the index embeds each one.
void write_maps(const FolderRun& run, const documents::MapAtlas& atlas,
                documents::NotesFormat& notes, bool& refused, bool& failed) {
  report(run.platform, atlas.warnings());
  for (const documents::MapFile& map : atlas.files(run.info.title)) {
    const std::string path =
        documents::name_in_folder(run.folder, map.name, console::folder_separators());
    notes.add_map(map.name, map.title);
    NoteWritten written = write_map(run.platform, path, documents::map_with_digest(map.svg));
    report_note(run.platform, path, written, "maps");
    if (!written) (written.error().refused ? refused : failed) = true;
    if (failed) return;
  }
}

}  // namespace

// Each note that is refused is told and the others are still written; the
// index goes last, once every note it links is on disk.  A failure of the
// system stops the run, and the index is then left as it was.
bool write_note_folder(const FolderRun& run) {
  documents::NotesFormat notes(run.info);
  documents::MapAtlas atlas(run.info, run.info.map_aspect);
  documents::NoteNames names;
  documents::Culture culture(*run.info.strings, &run.missing_keys);
  bool refused = false;
  bool failed = false;
  auto write = [&](const std::string& name, const std::string& bytes) {
    const std::string path =
        documents::name_in_folder(run.folder, name, console::folder_separators());
    NoteWritten written = write_note(run.platform, path, bytes);
    report_note(run.platform, path, written);
    if (!written) (written.error().refused ? refused : failed) = true;
    return !failed;
  };
  // Every world is named before the first note is written, so that each
  // name hangs on the worlds' identities and not on the order of lists.
  RunIds ids;
  bool read = run.for_each_world([&](const documents::World& world, std::size_t number) {
    names.add(world, number);
    ids.add(world, number);
    return true;
  });
  const NotesById found = read ? notes_by_id(run.platform, run.folder) : NotesById();
  read = read && run.for_each_world([&](const documents::World& world, std::size_t number) {
    const std::string stem = names.stem_of(world, number);
    const std::string id = ids.of(number);
    std::string name = note_place(found, id, stem + documents::note_extension);
    if (name == stem + documents::note_extension)
      name = earlier_place(run.platform, run.folder, name, names.earlier_stem_of(world, number));
    const std::string link = name == stem + documents::note_extension ? stem : link_to(name);
    atlas.add(world, documents::file_link(name));
    return write(
        name, notes.world_note(roll_world(run.info.base_seed, world, number, culture), link, id));
  });
  if (read && !failed) write_maps(run, atlas, notes, refused, failed);
  if (read && !failed)
    write(std::string(documents::index_note_stem) + documents::note_extension, notes.index_note());
  return read && !failed && !refused;
}

}  // namespace worlds
