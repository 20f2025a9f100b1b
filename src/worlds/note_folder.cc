#include "worlds/note_folder.h"

#include <memory>

#include "console/console.h"
#include "worlds/document.h"
#include "worlds/notes_format.h"
#include "worlds/output_file.h"

namespace worlds {
namespace {

// A note is a page of text; anything longer is a referee's own writing.
constexpr std::size_t longest_note = 1 << 20;

// The whole file, or nothing when it cannot be read or is too long to be
// a note.
std::optional<std::string> read_note(const std::string& path) {
  std::unique_ptr<console::InputFile> file = console::open_input(path.c_str());
  if (!file) return std::nullopt;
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

}  // namespace

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): a note's name, then its bytes
NoteWrite write_note(const std::string& path, const std::string& bytes) {
  if (console::name_exists(path.c_str())) {
    std::optional<std::string> there = read_note(path);
    if (there && *there == bytes) return {NoteFate::unchanged, std::nullopt};
    if (!there || !note_is_as_written(*there)) return {NoteFate::kept, std::nullopt};
  }
  ReplacingOutput output;
  if (std::optional<std::string> problem = output.begin(path)) return {NoteFate::written, problem};
  put(output.file(), bytes);
  return {NoteFate::written, output.commit()};
}

}  // namespace worlds
