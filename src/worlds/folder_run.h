// What a format that writes a folder is handed: the folder, the run's
// facts and its worlds.
#ifndef CULTURE_WORLDS_FOLDER_RUN_H_
#define CULTURE_WORLDS_FOLDER_RUN_H_

#include <cstddef>
#include <functional>
#include <string_view>

#include "console/console.h"
#include "documents/document.h"
#include "documents/missing_keys.h"
#include "documents/world_list.h"

namespace worlds {

// Hands each world of the run to visit, numbered from 1 in the document's
// order, until visit returns false; false when a list could not be read.
using WorldVisit = std::function<bool(const documents::World&, std::size_t)>;
using ForEachWorld = std::function<bool(const WorldVisit&)>;

// What a format writes into a folder: the folder named, the run's facts and
// its worlds, where the worlds' cultures count the keys that the string
// file lacks, and the platform that its files and messages go through.
struct FolderRun {
  std::string_view folder;
  const documents::DocumentInfo& info;
  const ForEachWorld& for_each_world;
  documents::MissingKeys& missing_keys;
  console::Platform& platform;
};

}  // namespace worlds

#endif  // CULTURE_WORLDS_FOLDER_RUN_H_
