// The aspects of a culture, one per row of strings::aspect_keys: rolled from
// the dice over a world profile, each value naming the string file's entries
// keyed by code and value, such as ic7.
#ifndef CULTURE_GENERATION_ASPECTS_H_
#define CULTURE_GENERATION_ASPECTS_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "generation/dice.h"
#include "generation/profile.h"
#include "strings/entries.h"
#include "strings/keys.h"
#include "strings/line_sink.h"

namespace generation {

// The value of every aspect, in table order.
using AspectValues = std::array<std::int16_t, strings::aspect_count>;

// Whether the world profile was given for the world (-u) or rolled for the
// culture: the thin-air check holds only for a given one.
enum class ProfileSource { rolled, given };

// Rolls every aspect in table order from dice, each with the table's
// number of dice, pm raised by the checks of profile.
AspectValues roll_aspect_values(Dice& dice, const Profile& profile, ProfileSource source);

// Rolls aspect index alone from dice, as roll_aspect_values rolls it in
// its turn: the table's number of dice, pm raised by the checks of profile.
std::int16_t roll_aspect_value(Dice& dice, std::size_t index, const Profile& profile,
                               ProfileSource source);

// The roll of one culture: the world profile it used and its values.
struct RolledCulture {
  Profile profile;
  AspectValues values{};

  // The key of aspect index, such as "hl15"; buffer holds at least 6 bytes.
  char* key(std::size_t index, char* buffer) const;
};

// Rolls one culture from dice over the given profile, or over one rolled
// first from the same dice when none is given.
RolledCulture roll_culture(Dice& dice, const std::optional<Profile>& given);

// The key of aspect index with its value in values, such as "hl15";
// indexes follow strings::aspect_keys.  buffer must hold at least 6 bytes.
char* aspect_key(const AspectValues& values, std::size_t index, char* buffer);

// Prints the entries of every aspect key of values, in table order.
void print_aspect_entries(const strings::LineSink& out, const strings::StringFile& file,
                          const AspectValues& values);

// Prints the entries of the key of aspect index alone.
void print_aspect_entry(const strings::LineSink& out, const strings::StringFile& file,
                        const AspectValues& values, std::size_t index);

// Where the world profile adjusts aspect index, in a sentence, or null
// where it does not.
const char* profile_adjustment(std::size_t index);

// What each check of the world profile adds to aspect index when it holds,
// one number per check, any number of which may hold at once; empty where
// the profile adds nothing.
std::span<const int> profile_bonuses(std::size_t index);

// Writes the decimal text of value (not the most negative one) and its
// terminating zero at the start of buffer, which holds at least 7 bytes.
char* format_decimal(std::int16_t value, char* buffer);

}  // namespace generation

#endif  // CULTURE_GENERATION_ASPECTS_H_
