// What culture-worlds says of the lists it read: each list's problems
// and warnings, as messages that the program and the page print alike.
#ifndef CULTURE_DOCUMENTS_LIST_SCANS_H_
#define CULTURE_DOCUMENTS_LIST_SCANS_H_

#include <cstddef>
#include <string>
#include <vector>

#include "documents/list_reading.h"
#include "documents/world_list.h"

namespace documents {

// What a step has to say, one message a line in the order found, for the
// program that runs it to print as diagnostic_line has it.
using Messages = std::vector<std::string>;

// Scans every list and adds to said its problems, one message each, as
// NAME:LINE: MESSAGE, and warnings of lists without worlds and of
// repeated rows.  True when there were no problems.
bool scan_lists(std::vector<ListFile>& lists, const ListOptions& options, Messages& said);

// The warnings of a selection that left out every world of the lists,
// naming for each of its parts that met no world the values nearest to it
// that the lists hold.
Messages warn_of_empty_selection(const std::vector<ListFile>& lists, const Selection& selection);

// The warning of the columns named to be shown (--columns) that no list
// has among its other columns, naming the ones the lists have.
Messages warn_of_unknown_columns(const std::vector<ListFile>& lists,
                                 const std::vector<std::string>& columns);

// The warning of the worlds whose profiles hold unknown values, if any.
Messages warn_of_unknown_values(const std::vector<ListFile>& lists);

// "NAME:LINE", or the name alone for line 0.
std::string where(const ListFile& list, std::size_t line);

// The line on standard error for a message of culture-worlds:
// "culture-worlds: " and the message, in which controls and what reorders
// a line are escaped (engine::escaped).
std::string diagnostic_line(const std::string& message);

}  // namespace documents

#endif  // CULTURE_DOCUMENTS_LIST_SCANS_H_
