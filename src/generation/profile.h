// The world profile: nine characters that describe a world, rolled afresh
// for every culture or fixed from the command line.
#ifndef CULTURE_GENERATION_PROFILE_H_
#define CULTURE_GENERATION_PROFILE_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "generation/dice.h"

namespace generation {

// Positions in the profile, counted from 1.
enum ProfilePosition : int {
  port_class = 1,
  size = 2,
  atmosphere = 3,
  hydrographics = 4,
  population = 5,
  government = 6,
  law_level = 7,
  tech_level = 9,
};

// Characters of a profile; a tenth byte always stays zero.
constexpr std::size_t profile_length = 9;

// "0" to "9", then "A" for 10 and on; other values by the same offset.
char encode_profile_digit(std::int16_t value);
// The value of a profile character, never below 0.
std::int16_t decode_profile_digit(unsigned char digit);

// A world profile: nine characters and a terminating zero, read by
// position.  All zero bytes until something writes it.
struct Profile {
  unsigned char bytes[profile_length + 1] = {};

  unsigned char at(int position) const { return bytes[position - 1]; }
  std::int16_t value_at(int position) const { return decode_profile_digit(at(position)); }
  bool holds(int position, char c) const { return at(position) == static_cast<unsigned char>(c); }
};

// The rules of a rolled profile, one pure function per step, in the order
// of the steps.  Each takes the profile as the earlier steps left it and
// the sum of its own dice (two dice, the tech level one), and gives the
// character that the step stores.

// A sum above 1 gives A, above 4 B, above 6 C, above 8 D, above 9 E; the
// class starts as X, which no sum of two dice leaves standing.
char port_class_for(int two_dice);
char size_for(int two_dice);
// The atmosphere is rolled unless the size is "0"; otherwise it is "0".
bool atmosphere_rolled(const Profile& profile);
char atmosphere_for(const Profile& profile, int two_dice);
// Hydrographics are rolled for a size above 1; otherwise they are "0".
bool hydrographics_rolled(const Profile& profile);
char hydrographics_for(const Profile& profile, int two_dice);
char population_for(int two_dice);
char government_for(const Profile& profile, int two_dice);
char law_level_for(const Profile& profile, int two_dice);
// The sum of every tech-level modifier that the profile's positions 1 to 6
// take.
int tech_level_modifier(const Profile& profile);
char tech_level_for(const Profile& profile, int die);

// Rolls a new profile from dice, 11, 13 or 15 of them.  Position 8 and
// the tenth byte stay zero.
Profile generate_profile(Dice& dice);

// What -u does with its value: copies it, up to nine characters and its
// terminating zero, over profile from its first position.  Longer values
// are cut at nine characters; the bytes after the zero of a shorter one
// stay as they were.
void fix_profile(Profile& profile, const char* value);

// What world lists write in place of a value not yet known.
inline constexpr char unknown_value = '?';

// The profile of text's first nine characters with every unknown value
// absent: a zero byte, as in the positions after the end of a short -u
// value, so that no test on it succeeds.  As a byte "?" is above "8", and
// would pass the tests of a high tech level and a large population.
Profile profile_with_unknowns_absent(std::string_view text);

}  // namespace generation

#endif  // CULTURE_GENERATION_PROFILE_H_
