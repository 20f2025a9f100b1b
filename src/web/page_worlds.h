// A world list's document, as culture-worlds writes it for the same base
// seed, format and list name, over the string file in use.
#ifndef CULTURE_WEB_PAGE_WORLDS_H_
#define CULTURE_WEB_PAGE_WORLDS_H_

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

// A world list as the page was given it: its name and its bytes.
struct WorldList {
  std::string name;
  std::string bytes;
};

// What culture-worlds --seed=SEED --format=FORMAT -- NAME writes to
// standard output when the file NAME holds the list's bytes and file is
// the string file, found in the current folder.  The formats are those of one
// document: text, markdown, html and json.
WorldsDocument worlds_document(PagePlatform& platform, const strings::StringFile& file,
                               WorldList list, std::string_view format, std::uint16_t seed);

}  // namespace web

#endif  // CULTURE_WEB_PAGE_WORLDS_H_
