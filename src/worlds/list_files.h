// The world lists of a run, opened once and read as often as the document
// needs.
#ifndef CULTURE_WORLDS_LIST_FILES_H_
#define CULTURE_WORLDS_LIST_FILES_H_

#include <memory>
#include <string>
#include <vector>

#include "console/console.h"
#include "worlds/world_list.h"

namespace worlds {

struct ListFile {
  std::string name;  // as diagnostics name it
  std::unique_ptr<console::InputFile> file;
  ListScan scan;
};

// The name that stands for standard input on the command line, and the
// one that diagnostics give it.
inline constexpr char standard_input_argument[] = "-";
inline constexpr char standard_input_name[] = "standard input";

// Opens every list named, or standard input when none is, and reports on
// standard error each that cannot be opened.  Standard input cannot be
// read twice, so its bytes are kept in memory; named lists are read from
// the file each time.
bool open_lists(const std::vector<std::string>& names, std::vector<ListFile>& lists);

// Scans every list and reports its problems on standard error, one line
// each, as NAME:LINE: MESSAGE.  True when there were none.
bool scan_lists(std::vector<ListFile>& lists, const ListOptions& options);

// "NAME:LINE", or the name alone for line 0.
std::string where(const ListFile& list, std::size_t line);

// One line on standard error, "culture-worlds: " and the message, in
// which controls and what reorders a line are escaped (engine::escaped).
void report(const std::string& message);

}  // namespace worlds

#endif  // CULTURE_WORLDS_LIST_FILES_H_
