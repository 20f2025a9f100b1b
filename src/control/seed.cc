#include "control/seed.h"

#include <algorithm>

#include "console/console.h"
#include "engine/shown.h"

namespace control {
namespace {

constexpr std::uint32_t largest_seed = 0xffff;
// Enough of a bad value to recognise it, without flooding the terminal.
constexpr std::size_t quoted_bytes = 40;

// Not std::ranges::all_of: libc++ 14, as on macOS and the BSDs, lacks it.
bool all_digits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string complaint(std::string_view value, const char* reason) {
  return std::string("culture: ") + seed_variable + "=" + engine::quoted(value, quoted_bytes) +
         " ignored: " + reason + "; the dice are seeded from the clock";
}

}  // namespace

ParsedSeed parse_seed(std::string_view text) {
  if (text.empty() || !all_digits(text))
    return {std::nullopt, "not a decimal number from 0 to 65535"};
  std::uint32_t number = 0;
  for (char digit : text) {
    number = number * 10 + static_cast<std::uint32_t>(digit - '0');
    if (number > largest_seed) return {std::nullopt, "larger than 65535"};
  }
  return {static_cast<std::uint16_t>(number), nullptr};
}

SeedValue read_seed_value(const std::optional<std::string>& value) {
  if (!value || value->empty()) return {};
  ParsedSeed parsed = parse_seed(*value);
  if (!parsed.seed) return {std::nullopt, complaint(*value, parsed.problem)};
  return {parsed.seed, {}};
}

std::uint16_t run_seed() {
  SeedValue value = read_seed_value(console::environment(seed_variable));
  if (value.seed) return *value.seed;
  if (!value.complaint.empty()) console::write_error(value.complaint);
  return static_cast<std::uint16_t>(console::clock_seconds() & 0xffff);
}

}  // namespace control
