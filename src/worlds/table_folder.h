// --format=tables with --output naming a folder: a file per roll table.
#ifndef CULTURE_WORLDS_TABLE_FOLDER_H_
#define CULTURE_WORLDS_TABLE_FOLDER_H_

#include <string>
#include <string_view>
#include <vector>

#include "worlds/tables_format.h"

namespace worlds {

// Writes each table as one RollTable document, with a line feed after it,
// to its file_name in folder.  Every file is first written whole to a new
// file beside its name, and only then do they take their names, so that a
// failed write leaves the folder's files as they were; a file that fails
// only as it is closed or renamed leaves the tables before it renewed.
// No new file stays behind.  Empty when every file is written, else why
// not.
std::string write_table_folder(std::string_view folder, const std::vector<RollTable>& tables,
                               std::string_view string_file, bool known_utf8);

}  // namespace worlds

#endif  // CULTURE_WORLDS_TABLE_FOLDER_H_
