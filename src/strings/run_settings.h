// The Run settings: one record for the whole run.  The option pass sets it
// from the command line; the driver, the output channels and the aspects
// read it.  It lives with the output channels, the lowest module that
// reads it.
#ifndef CULTURE_STRINGS_RUN_SETTINGS_H_
#define CULTURE_STRINGS_RUN_SETTINGS_H_

#include <cstdint>
#include <memory>

#include "console/console.h"

namespace strings {

struct RunSettings {
  // 0 or below gives batches without cultures.
  std::int16_t cultures_per_batch = 1;
  // The world profile came from the command line (-u).
  bool profile_fixed = false;
  bool report_open = false;
  // Meaningful only while report_open is set.
  std::unique_ptr<console::OutputFile> report_file;
  // Screen output suppressed; set only while a report file is open.
  bool silent = false;
};

const RunSettings& run_settings();

// Only the option pass writes the record, and the driver's closing step
// closes the report file (close_report_file).  Tests start each in-process
// run from a fresh record through it too.
RunSettings& run_settings_to_write();

}  // namespace strings

#endif  // CULTURE_STRINGS_RUN_SETTINGS_H_
