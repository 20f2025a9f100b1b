// The seed rule that every program shares: which text names a dice seed,
// and which seed the clock gives.
#ifndef CULTURE_ENGINE_SEED_TEXT_H_
#define CULTURE_ENGINE_SEED_TEXT_H_

#include <cstdint>
#include <string_view>

#include "engine/result.h"

namespace engine {

// The variable that makes runs repeatable.
inline constexpr char seed_variable[] = "CULTURE_SEED";

// A seed written as decimal digits alone, from 0 to 65535; otherwise
// why the text is none, in a fixed phrase.
Result<std::uint16_t, const char*> parse_seed(std::string_view text);

// The seed of a run without one: the low 16 bits of the clock's seconds.
constexpr std::uint16_t seed_from_clock(std::int64_t seconds) {
  return static_cast<std::uint16_t>(seconds & 0xffff);
}

}  // namespace engine

#endif  // CULTURE_ENGINE_SEED_TEXT_H_
