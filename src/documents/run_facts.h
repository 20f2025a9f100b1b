// What a document records of the run that made it: its title, and the
// facts that let a reader make it again.
#ifndef CULTURE_DOCUMENTS_RUN_FACTS_H_
#define CULTURE_DOCUMENTS_RUN_FACTS_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "documents/document_options.h"

namespace documents {

// The string file as a document names it: as found when the name is
// relative, and only the file's own name when it is a path of the machine
// (an installed copy), which says nothing to a reader elsewhere.
std::string shown_string_file(std::string_view located);

// The title: --title, else the lists' regions in order of first
// appearance (the first three, and how many more), else the lists' names
// ("standard input" for one read from there).
std::string document_title(const DocumentOptions& settings, const std::vector<std::string>& regions,
                           bool more_regions);

// A POSIX shell word that stands for text: as it is when it holds only
// characters that no shell reads specially, else in single quotes, or as
// $'...' with \xNN escapes when it holds control characters, bytes that
// begin no UTF-8 sequence or hidden movers (engine::is_hidden_mover), so
// that the word shows on a terminal as it is and has nothing to escape.
std::string shell_word(std::string_view text);

// The command that writes the same document again, to standard output,
// with the base seed made explicit so that CULTURE_SEED does not change it;
// the document is the same wherever it is written.  The output is named
// too when names_output, as for a format that writes a folder.
std::string regenerating_command(const DocumentOptions& settings, std::uint16_t base_seed,
                                 bool names_output = false);

}  // namespace documents

#endif  // CULTURE_DOCUMENTS_RUN_FACTS_H_
