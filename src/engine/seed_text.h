// The seed rule that every program shares: which text names a dice seed.
#ifndef CULTURE_ENGINE_SEED_TEXT_H_
#define CULTURE_ENGINE_SEED_TEXT_H_

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// The variable that makes runs repeatable.
inline constexpr char seed_variable[] = "CULTURE_SEED";

// A seed written as decimal digits alone, from 0 to 65535; otherwise
// nothing, and problem says why.
struct ParsedSeed {
  std::optional<std::uint16_t> seed;
  const char* problem = nullptr;
};
ParsedSeed parse_seed(std::string_view text);

}  // namespace engine

#endif  // CULTURE_ENGINE_SEED_TEXT_H_
