#include "control/seed.h"

#include "engine/seed_text.h"
#include "engine/shown.h"

namespace control {
namespace {

// Enough of a bad value to recognise it, without flooding the terminal.
constexpr std::size_t quoted_bytes = 40;

std::string complaint(std::string_view value, const char* reason) {
  return std::string("culture: ") + engine::seed_variable + "=" +
         engine::quoted(value, quoted_bytes) + " ignored: " + reason +
         "; the dice are seeded from the clock";
}

}  // namespace

SeedValue read_seed_value(const std::optional<std::string>& value) {
  if (!value || value->empty()) return {};
  engine::Result<std::uint16_t, const char*> parsed = engine::parse_seed(*value);
  if (!parsed) return {std::nullopt, complaint(*value, parsed.error())};
  return {*parsed, {}};
}

std::uint16_t run_seed(console::Process& process, console::Clock& clock) {
  SeedValue value = read_seed_value(process.environment(engine::seed_variable));
  if (value.seed) return *value.seed;
  if (!value.complaint.empty()) process.write_error(value.complaint);
  return engine::seed_from_clock(clock.clock_seconds());
}

}  // namespace control
