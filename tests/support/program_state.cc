#include "support/program_state.h"

#include "generation/dice.h"
#include "generation/profile.h"
#include "strings/entries.h"
#include "strings/run_settings.h"

namespace test_support {

// The aspect values need no reset: every culture rolls them before it
// prints them.
void reset_program_state() {
  strings::entries_reset();
  strings::run_settings_to_write() = strings::RunSettings{};
  generation::profile_reset();
  generation::seed_dice(1);
}

}  // namespace test_support
