#include "documents/world_seed.h"

#include <string>

namespace documents {

std::uint16_t world_seed(std::uint16_t base_seed, const WorldKey& key) {
  constexpr std::string_view unit_separator = "\x1f";
  std::uint32_t hash = fnv1a(std::to_string(base_seed));
  hash = fnv1a(unit_separator, hash);
  hash = fnv1a(key.location, hash);
  hash = fnv1a(unit_separator, hash);
  hash = fnv1a(key.name, hash);
  return static_cast<std::uint16_t>((hash >> 16) ^ (hash & 0xffffu));
}

}  // namespace documents
