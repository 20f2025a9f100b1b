// The dice seed of a run.
#ifndef CULTURE_CONTROL_SEED_H_
#define CULTURE_CONTROL_SEED_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/seams.h"
#include "engine/seed_text.h"

namespace control {

struct SeedValue {
  std::optional<std::uint16_t> seed;  // nothing: seed from the clock
  std::string complaint;              // why a value was ignored, if it was
};

// Reads the variable's value: unset or empty means the clock; decimal
// digits alone with a value up to 65535 are the seed; anything else means
// the clock, with a complaint that says why.
SeedValue read_seed_value(const std::optional<std::string>& value);

// The seed for this run: the variable's value in the process's
// environment when it is a valid one, otherwise the low 16 bits of the
// clock, with any complaint written to standard error.
std::uint16_t run_seed(console::Process& process, console::Clock& clock);

}  // namespace control

#endif  // CULTURE_CONTROL_SEED_H_
