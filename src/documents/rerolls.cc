#include "documents/rerolls.h"

#include <string>
#include <string_view>

#include "documents/world_seed.h"
#include "generation/dice.h"
#include "strings/keys.h"

namespace documents {

std::uint16_t reroll_seed(const CultureOrigin& origin, const Reroll& reroll) {
  constexpr std::string_view unit_separator = "\x1f";
  std::uint32_t hash = fnv1a(std::to_string(origin.seed));
  hash = fnv1a(unit_separator, hash);
  hash = fnv1a(std::to_string(origin.number), hash);
  hash = fnv1a(unit_separator, hash);
  hash = fnv1a(strings::aspect_keys[reroll.aspect].code, hash);
  hash = fnv1a(unit_separator, hash);
  hash = fnv1a(std::to_string(reroll.n), hash);
  return static_cast<std::uint16_t>((hash >> 16) ^ (hash & 0xffffu));
}

std::int16_t reroll_value(const CultureOrigin& origin, const Reroll& reroll,
                          const generation::Profile& profile, generation::ProfileSource source) {
  generation::Dice dice;
  dice.seed(reroll_seed(origin, reroll));
  return generation::roll_aspect_value(dice, reroll.aspect, profile, source);
}

}  // namespace documents
