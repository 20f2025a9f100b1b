/*
 * Looks up a folder format's writer by exact name in a table fixed at compile time; a name that is
 * not there gives null.
 */
#include "worlds/folder_writers.h"

#include "worlds/note_folder.h"
#include "worlds/table_folder.h"

namespace worlds {
namespace {

struct FolderFormat {
  std::string_view name;
  FolderWriter writer;
};

constexpr FolderFormat folder_formats[] = {
    {"tables", write_table_files},
    {"notes", write_note_folder},
};

}  // namespace

FolderWriter folder_writer(std::string_view format) {
  for (const FolderFormat& entry : folder_formats)
    if (entry.name == format) return entry.writer;
  return nullptr;
}

}  // namespace worlds
