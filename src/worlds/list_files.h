// The world lists of a run: each read once in full when the run starts,
// and read again, as that first reading found it, as often as the
// document needs.
#ifndef CULTURE_WORLDS_LIST_FILES_H_
#define CULTURE_WORLDS_LIST_FILES_H_

#include <string>
#include <vector>

#include "worlds/list_reading.h"
#include "worlds/world_list.h"

namespace worlds {

// The name that stands for standard input on the command line, and the
// one that diagnostics give it.
inline constexpr char standard_input_argument[] = "-";
inline constexpr char standard_input_name[] = "standard input";

// Reads every list named, or standard input when none is, once: checks
// that it is text, records its size and digest, and keeps a copy, in a
// temporary file, of a list that cannot be read twice (a pipe, a FIFO).
// A named file is closed after it.  Reports on standard error each list
// that cannot be opened; false when one could not.  A list that is no
// text list keeps its problem in its scan.
bool open_lists(const std::vector<std::string>& names, std::vector<ListFile>& lists);

// Scans every list and reports its problems on standard error, one line
// each, as NAME:LINE: MESSAGE, and warns of lists without worlds and of
// repeated rows.  True when there were no problems.
bool scan_lists(std::vector<ListFile>& lists, const ListOptions& options);

// "NAME:LINE", or the name alone for line 0.
std::string where(const ListFile& list, std::size_t line);

// One line on standard error, "culture-worlds: " and the message, in
// which controls and what reorders a line are escaped (engine::escaped).
void report(const std::string& message);

}  // namespace worlds

#endif  // CULTURE_WORLDS_LIST_FILES_H_
