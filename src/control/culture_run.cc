/*
 * Ties the dice, the culture generator and the string entries to one CultureRun: roll_aspects
 * stores the values that print_aspects looks up in the strings build_entry_table loaded, so
 * loading and rolling come first.
 */
#include "control/culture_run.h"

#include <optional>

#include "strings/keys.h"
#include "strings/locate.h"

namespace control {

void seed_dice(CultureRun& run, std::uint16_t s) { run.dice.seed(s); }

std::int16_t roll_die(CultureRun& run, std::int16_t faces) { return run.dice.roll(faces); }

bool build_entry_table(CultureRun& run) {
  return strings::load_string_file(run.strings, run.platform);
}

void print_entry(CultureRun& run, const char* key) {
  strings::print_entry(run.out, run.strings, key);
}

void print_line(CultureRun& run, const char* text) { run.out.print_line(text); }

void roll_aspects(CultureRun& run) {
  std::optional<generation::Profile> given;
  // Left empty, given has roll_culture roll a profile as well, which takes dice before the aspects
  // do.
  if (run.settings.profile_fixed) given = run.profile;
  generation::RolledCulture culture = generation::roll_culture(run.dice, given);
  run.profile = culture.profile;
  run.aspects = culture.values;
}

void print_aspects(CultureRun& run) {
  generation::print_aspect_entries(run.out, run.strings, run.aspects);
}

}  // namespace control
