// What culture-worlds says of the lists it read: each list's problems
// and warnings, one line each on standard error, as the program and the
// page tell them alike.
#ifndef CULTURE_DOCUMENTS_LIST_SCANS_H_
#define CULTURE_DOCUMENTS_LIST_SCANS_H_

#include <cstddef>
#include <string>
#include <vector>

#include "documents/list_reading.h"
#include "documents/world_list.h"

namespace documents {

// Scans every list and reports its problems on standard error, one line
// each, as NAME:LINE: MESSAGE, and warns of lists without worlds and of
// repeated rows.  True when there were no problems.
bool scan_lists(std::vector<ListFile>& lists, const ListOptions& options);

// Warns of a selection that left out every world of the lists, naming
// for each of its parts that met no world the values nearest to it that
// the lists hold.
void warn_of_empty_selection(const std::vector<ListFile>& lists, const Selection& selection);

// Warns of the columns named to be shown (--columns) that no list has
// among its other columns, naming the ones the lists have.
void warn_of_unknown_columns(const std::vector<ListFile>& lists,
                             const std::vector<std::string>& columns);

// Warns of the worlds whose profiles hold unknown values, if any.
void warn_of_unknown_values(const std::vector<ListFile>& lists);

// "NAME:LINE", or the name alone for line 0.
std::string where(const ListFile& list, std::size_t line);

// One line on standard error, "culture-worlds: " and the message, in
// which controls and what reorders a line are escaped (engine::escaped).
void report(const std::string& message);

}  // namespace documents

#endif  // CULTURE_DOCUMENTS_LIST_SCANS_H_
