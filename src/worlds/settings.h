// What a run of culture-worlds is asked for: the options of the document
// it writes, and what only the program answers.
#ifndef CULTURE_WORLDS_SETTINGS_H_
#define CULTURE_WORLDS_SETTINGS_H_

#include "documents/document_options.h"

namespace worlds {

struct Settings : documents::DocumentOptions {
  bool help = false;
  bool version = false;
};

}  // namespace worlds

#endif  // CULTURE_WORLDS_SETTINGS_H_
