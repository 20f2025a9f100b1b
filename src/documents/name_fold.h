// Names as the file systems that ignore case or normalise names compare
// them (NTFS on Windows, APFS and HFS+ on macOS), for the files of a
// folder that must not meet there.
#ifndef CULTURE_DOCUMENTS_NAME_FOLD_H_
#define CULTURE_DOCUMENTS_NAME_FOLD_H_

#include <string>
#include <string_view>

namespace documents {

// text with every character decomposed (NFD), its combining marks dropped
// and its case folded: two names that any of those systems could take for
// one fold alike ("Émile", "émile" and "e" with U+0301 then "mile" all
// fold to "emile"), and so do a few that none would, such as "Émile" and
// "Emile".  Each character folds on its own, so that a name and a number
// after it fold to the name's fold and the number.  Bytes that begin no
// UTF-8 sequence are kept as they are.
std::string folded_name(std::string_view text);

}  // namespace documents

#endif  // CULTURE_DOCUMENTS_NAME_FOLD_H_
