// The notes of a folder of notes by the world's id in their front matter,
// wherever the referee moved or renamed them inside the folder.
#ifndef CULTURE_WORLDS_VAULT_NOTES_H_
#define CULTURE_WORLDS_VAULT_NOTES_H_

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/seams.h"

namespace worlds {

// A note is a page of text; anything longer is a referee's own writing.
inline constexpr std::size_t longest_note = 1 << 20;

// The whole file, or nothing when it cannot be read, is longer than
// longest (a note's bound unless told), or is reached through a link or is
// no regular file.
std::optional<std::string> read_note(console::Files& files, const std::string& path,
                                     std::size_t longest = longest_note);

// For each world id that a note of the folder gives, where the notes that
// give it are inside the folder, as "Ferré (Deneb 0101).md" or
// "Played/Ferré.md" (a '/' between folders), in the order found, each
// folder's names taken in byte order.  Only regular files whose names end in ".md" are read, in
// the folder and the folders in it down to a bounded depth, never
// through a link and never in a folder whose name begins with a dot (a
// notes app's settings, its trash, the new files of replacements); the
// search stops after a bounded number of names.
using NotesById = std::map<std::string, std::vector<std::string>>;
NotesById notes_by_id(console::Files& files, std::string_view folder);

}  // namespace worlds

#endif  // CULTURE_WORLDS_VAULT_NOTES_H_
