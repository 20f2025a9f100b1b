// A world list's document, as culture-worlds writes it for the same base
// seed, format and list name, over the string file in use.
#ifndef CULTURE_WEB_PAGE_WORLDS_H_
#define CULTURE_WEB_PAGE_WORLDS_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "strings/entries.h"
#include "web/page_platform.h"

namespace web {

struct WorldsDocument {
  // culture-worlds' exit status: 0 when the document was written.
  int status = 0;
  std::string bytes;
  // What culture-worlds writes to standard error, a line each.
  std::vector<std::string> diagnostics;
};

// A world list as the page was given it, or a file of choices: its name
// and its bytes.
struct WorldList {
  std::string name;
  std::string bytes;
};

// The most the page takes of a list and writes of its document, so that
// the tab answers at once and its memory stays small: a larger list, one
// of more worlds or a larger document is refused, with culture-worlds
// named as the program that writes it.  Two thousand worlds are more than
// the 1,280 hexes of a whole sector.
inline constexpr std::size_t most_list_bytes = std::size_t{1} << 20;
inline constexpr std::size_t most_worlds = 2000;
inline constexpr std::size_t most_document_bytes = std::size_t{64} << 20;

// What culture-worlds --seed=SEED --format=FORMAT -- NAME writes to
// standard output when the file NAME holds the list's bytes and file is
// the string file, found in the current folder.  The formats are those of one
// document: text, markdown, html and json.  A list beyond the page's limits
// gives status 1 and no bytes, and its diagnostic says which limit.  With
// choices, a file of choices by its name and bytes, it writes what
// --choices=NAME writes when the file NAME holds those bytes.
WorldsDocument worlds_document(const strings::StringFile& file, WorldList list,
                               std::string_view format, std::uint16_t seed,
                               const WorldList& choices = {});

}  // namespace web

#endif  // CULTURE_WEB_PAGE_WORLDS_H_
