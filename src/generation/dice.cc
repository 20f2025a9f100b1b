/*
 * Steps one shared 32-bit state by a linear congruential rule and maps its upper half to 1 through
 * faces.
 */
#include "generation/dice.h"

namespace generation {
namespace {

std::uint32_t seed = 1;

}  // namespace

void seed_dice(std::uint16_t s) { seed = s; }

std::int16_t roll_die(std::int16_t faces) {
  seed = seed * 1103515245u + 12345u;
  auto high = static_cast<std::uint32_t>(seed >> 16);
  return static_cast<std::int16_t>(high % static_cast<std::uint32_t>(faces) + 1);
}

}  // namespace generation
