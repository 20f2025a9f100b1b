/*
 * Hashes a culture's origin, an aspect and a count into a 16-bit seed, then rolls that aspect
 * alone.
 */
#include "documents/rerolls.h"

#include <string>
#include <string_view>

#include "documents/world_seed.h"
#include "generation/dice.h"
#include "strings/keys.h"

namespace documents {

std::uint16_t reroll_seed(const CultureOrigin& origin, const Reroll& reroll) {
  return seed_of_fields({std::to_string(origin.seed), std::to_string(origin.number),
                         strings::aspect_keys[reroll.aspect].code, std::to_string(reroll.n)});
}

std::int16_t reroll_value(const CultureOrigin& origin, const Reroll& reroll,
                          const generation::Profile& profile, generation::ProfileSource source) {
  generation::Dice dice;
  // Fresh dice, seeded for this re-roll only, make its value independent of any re-rolls done
  // before it.
  dice.seed(reroll_seed(origin, reroll));
  return generation::roll_aspect_value(dice, reroll.aspect, profile, source);
}

}  // namespace documents
