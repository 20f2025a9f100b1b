// --format=tables with --output naming a folder: a file per roll table.
#ifndef CULTURE_WORLDS_TABLE_FOLDER_H_
#define CULTURE_WORLDS_TABLE_FOLDER_H_

#include <string>
#include <string_view>
#include <vector>

#include "documents/tables_format.h"
#include "worlds/folder_run.h"

namespace worlds {

// Writes each table as one RollTable document, with a line feed after it,
// to its file_name in folder.  A name that holds a link, anything but a
// regular file, a file with other names or one the run may not write, or
// the string file, is refused and told, and the other tables are still
// written.  Every file is first written whole to a new file beside its
// name, and only then do they take their names, so that a failed write
// leaves the folder's files as they were; a file that fails only as it is
// closed or renamed leaves the tables before it renewed.  No new file
// stays behind.  Tells what failed; true when every table was written.
// The texts and the name that no table may take come from file.
bool write_table_folder(console::Platform& platform, std::string_view folder,
                        const strings::StringFile& file,
                        const std::vector<documents::RollTable>& tables,
                        std::string_view string_file, bool known_utf8);

// --format=tables into a folder: every roll table, named as the run shows
// the string file, into the run's folder; tells what failed.
bool write_table_files(const FolderRun& run);

}  // namespace worlds

#endif  // CULTURE_WORLDS_TABLE_FOLDER_H_
