// The writers of the formats that write files into a folder, paired by
// name with their entries in the registry of formats: a folder format is
// its entry there and its writer here, in the room of the program that
// writes files.
#ifndef CULTURE_WORLDS_FOLDER_WRITERS_H_
#define CULTURE_WORLDS_FOLDER_WRITERS_H_

#include <string_view>

#include "worlds/folder_run.h"

namespace worlds {

// Writes a format's folder and tells its own problems; false when it
// failed.
using FolderWriter = bool (*)(const FolderRun& run);

// The writer of the folder of the format named; null for a format that
// writes a document only.
FolderWriter folder_writer(std::string_view format);

}  // namespace worlds

#endif  // CULTURE_WORLDS_FOLDER_WRITERS_H_
