// The aspects of a culture, as strings::aspect_keys lists them: rolled from
// the dice and printed through the string file's entries keyed by code and
// value, such as ic7.
#ifndef CULTURE_GENERATION_ASPECTS_H_
#define CULTURE_GENERATION_ASPECTS_H_

#include <cstddef>
#include <cstdint>
#include <span>

namespace generation {

// Rolls every aspect in table order, each with the table's number of dice.
void roll_aspects();
// Prints the entries of every aspect key, in table order.
void print_aspects();

// The key of aspect index after the last roll, such as "hl15"; indexes
// follow strings::aspect_keys.  buffer must hold at least 6 bytes.
char* aspect_key(std::size_t index, char* buffer);

// The value of aspect index after the last roll.
std::int16_t aspect_value(std::size_t index);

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
