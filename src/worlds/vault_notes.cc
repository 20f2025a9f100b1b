/*
 * Walks a folder of notes and gathers, under each world id, the paths of the notes that give it.
 * One Search carries the name budget and the growing map through the recursion, so the limit holds
 * for the whole tree, not for one folder. A note that cannot be read or gives no id is passed over
 * without a message.
 */
#include "worlds/vault_notes.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "console/console.h"
#include "documents/file_names.h"
#include "documents/note_names.h"
#include "documents/notes_format.h"

namespace worlds {
namespace {

// Deep enough for a referee's folders of played and unplayed worlds,
// shallow and small enough that a vault of other notes costs little.
constexpr int deepest_folder = 4;
constexpr std::size_t most_names = 20000;

struct Search {
  console::Files& files;
  std::string_view top;
  std::size_t names_left = most_names;
  NotesById by_id;
};

void search_folder(Search& search, const std::string& inside, int depth) {
  const std::string path =
      inside.empty() ? std::string(search.top)
                     : documents::name_in_folder(search.top, inside, console::folder_separators());
  std::vector<console::FolderEntry> entries = search.files.own_folder_entries(path.c_str());
  // Sorted so that neither the order of paths under an id nor which names fit the budget hangs on
  // the listing's order.
  std::sort(entries.begin(), entries.end(),
            [](const auto& a, const auto& b) { return a.name < b.name; });
  for (const console::FolderEntry& entry : entries) {
    if (search.names_left == 0) return;
    // Spent before the filters, so dot names, folders and other files count too.
    --search.names_left;
    if (entry.name.starts_with('.')) continue;
    const std::string name = inside.empty() ? entry.name : inside + "/" + entry.name;
    // The top is depth 0, so a folder at depth 4 is still searched but those in it are not.
    if (entry.kind == console::FolderEntry::Kind::folder && depth < deepest_folder)
      search_folder(search, name, depth + 1);
    if (entry.kind != console::FolderEntry::Kind::regular ||
        !name.ends_with(documents::note_extension))
      continue;
    std::optional<std::string> bytes = read_note(
        search.files, documents::name_in_folder(search.top, name, console::folder_separators()));
    std::string id = bytes ? documents::note_world_id(*bytes) : std::string();
    if (!id.empty()) search.by_id[id].push_back(name);
  }
}

}  // namespace

std::optional<std::string> read_note(console::Files& files, const std::string& path,
                                     std::size_t longest) {
  console::OpenedInput opened = files.open_own_input(path.c_str());
  if (!opened) return std::nullopt;
  std::unique_ptr<console::InputFile> file = std::move(*opened);
  engine::Result<std::string, console::ShortRead> bytes = console::read_at_most(*file, longest);
  if (!bytes) return std::nullopt;
  return std::move(*bytes);
}

NotesById notes_by_id(console::Files& files, std::string_view folder) {
  Search search{files, folder, most_names, {}};
  search_folder(search, {}, 0);
  // A member is not moved implicitly on return; without the move the map would be copied.
  return std::move(search.by_id);
}

}  // namespace worlds
