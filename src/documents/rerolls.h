// The re-roll of one aspect of a culture, the same everywhere: the n-th
// re-roll of an aspect draws from a seed of its own, derived from the
// culture's seed, its place in the run, the aspect and n.
#ifndef CULTURE_DOCUMENTS_REROLLS_H_
#define CULTURE_DOCUMENTS_REROLLS_H_

#include <cstddef>
#include <cstdint>

#include "generation/aspects.h"
#include "generation/profile.h"

namespace documents {

// Where a culture comes from: the culture number (from 1) of the run whose
// dice start from seed.  A world of a list is the first culture of its
// world's seed.
struct CultureOrigin {
  std::uint16_t seed = 0;
  std::size_t number = 1;
};

// The n-th re-roll (from 1) of aspect, an index in strings::aspect_keys.
struct Reroll {
  std::size_t aspect = 0;
  std::size_t n = 1;
};

// FNV-1a over the seed in decimal, a unit separator (0x1F), the number in
// decimal, 0x1F, the aspect's code, 0x1F and n in decimal, folded to 16
// bits by XOR of its halves, as the world seed is.
std::uint16_t reroll_seed(const CultureOrigin& origin, const Reroll& reroll);

// The value of the re-roll: the aspect's dice rolled once from
// reroll_seed, with the world profile's rules, as a rolled culture's.
std::int16_t reroll_value(const CultureOrigin& origin, const Reroll& reroll,
                          const generation::Profile& profile, generation::ProfileSource source);

}  // namespace documents

#endif  // CULTURE_DOCUMENTS_REROLLS_H_
