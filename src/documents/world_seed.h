// A world's seed: the same for the same world whatever else its list holds,
// and on every system, so that a referee's notes stay true when the map
// grows.
#ifndef CULTURE_DOCUMENTS_WORLD_SEED_H_
#define CULTURE_DOCUMENTS_WORLD_SEED_H_

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace documents {

// What tells one world of a map from another.
struct WorldKey {
  std::string_view location;
  std::string_view name;
};

// A 16-bit seed from fields: 32-bit FNV-1a over them with a unit separator
// (0x1F) between each and the next, folded to 16 bits by XOR of its halves.
std::uint16_t seed_of_fields(std::initializer_list<std::string_view> fields);

// FNV-1a over the base seed in decimal, a unit separator (0x1F), the
// location, 0x1F and the name, folded to 16 bits by XOR of its halves.
std::uint16_t world_seed(std::uint16_t base_seed, const WorldKey& key);

}  // namespace documents

#endif  // CULTURE_DOCUMENTS_WORLD_SEED_H_
