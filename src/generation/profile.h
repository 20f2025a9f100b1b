// The world profile: nine characters that describe a world, rolled afresh
// for every culture or fixed from the command line.
#ifndef CULTURE_GENERATION_PROFILE_H_
#define CULTURE_GENERATION_PROFILE_H_

#include <cstddef>
#include <cstdint>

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

// Rolls a new profile from the dice: 11, 13 or 15 of them.
void generate_profile();

// Copies value, up to nine characters and its terminating zero, over the
// profile from its first position, and marks the profile as fixed.  Longer
// values are cut at nine characters.
void fix_profile(const char* value);
bool profile_fixed();

// The byte at a position from 1 to 10.
unsigned char profile_byte(int position);

// All zero bytes, not fixed: the state of program start.
void profile_reset();

}  // namespace generation

#endif  // CULTURE_GENERATION_PROFILE_H_
