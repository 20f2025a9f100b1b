/*
 * Runs one FNV-1a hash through all the fields, each call continuing from the last, so no joined
 * string is built.
 */
#include "documents/world_seed.h"

#include <string>

#include "engine/fnv1a.h"

namespace documents {

std::uint16_t seed_of_fields(std::initializer_list<std::string_view> fields) {
  constexpr std::string_view unit_separator = "\x1f";
  std::uint32_t hash = engine::fnv1a_basis;
  bool first = true;
  for (std::string_view field : fields) {
    if (!first) hash = engine::fnv1a(unit_separator, hash);
    hash = engine::fnv1a(field, hash);
    first = false;
  }
  return static_cast<std::uint16_t>((hash >> 16) ^ (hash & 0xffffu));
}

std::uint16_t world_seed(std::uint16_t base_seed, const WorldKey& key) {
  // The temporary string of the base seed lives until the call returns, so the view of it stays
  // valid.
  return seed_of_fields({std::to_string(base_seed), key.location, key.name});
}

}  // namespace documents
