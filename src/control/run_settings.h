// The Run settings: one record for the whole run, owned by the run.  The
// option pass sets it from the command line; the driver and the output
// channels read it.
#ifndef CULTURE_CONTROL_RUN_SETTINGS_H_
#define CULTURE_CONTROL_RUN_SETTINGS_H_

#include <cstdint>
#include <memory>

#include "console/seams.h"

namespace control {

struct RunSettings {
  // 0 or below gives batches without cultures.
  std::int16_t cultures_per_batch = 1;
  // The world profile came from the command line (-u), which enables the
  // check that only a given profile can pass.
  bool profile_fixed = false;
  bool report_open = false;
  // Meaningful only while report_open is set.
  std::unique_ptr<console::OutputFile> report_file;
  // Screen output suppressed; set only while a report file is open.
  bool silent = false;
};

}  // namespace control

#endif  // CULTURE_CONTROL_RUN_SETTINGS_H_
