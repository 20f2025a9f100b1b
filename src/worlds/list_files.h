// The world lists of a run: each read once in full when the run starts,
// and read again, as that first reading found it, as often as the
// document needs.
#ifndef CULTURE_WORLDS_LIST_FILES_H_
#define CULTURE_WORLDS_LIST_FILES_H_

#include <string>
#include <vector>

#include "console/console.h"
#include "documents/document_options.h"
#include "documents/list_reading.h"
#include "documents/list_scans.h"
#include "documents/world_list.h"

namespace worlds {

// Reads every list named, or standard input when none is, once, as
// take_in does; a named file is closed after it.  Reports on standard
// error each list that cannot be opened; false when one could not.  A list
// that is no text list keeps its problem in its scan.  The lists are read
// through platform, which they keep for their later readings.
bool open_lists(console::Platform& platform, const std::vector<std::string>& names,
                std::vector<documents::ListFile>& lists);

}  // namespace worlds

#endif  // CULTURE_WORLDS_LIST_FILES_H_
