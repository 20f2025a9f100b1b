// The dice: one pseudo-random sequence for the whole run.
#ifndef CULTURE_GENERATION_DICE_H_
#define CULTURE_GENERATION_DICE_H_

#include <cstdint>

namespace generation {

// Restarts the sequence from s.
void seed_dice(std::uint16_t s);

// Advances the sequence one step and returns a number from 1 to faces.
std::int16_t roll_die(std::int16_t faces);

}  // namespace generation

#endif  // CULTURE_GENERATION_DICE_H_
