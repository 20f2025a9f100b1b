// A world's culture: the seventeen aspects that culture -uPROFILE prints
// when its dice start from the world's seed, with the texts of each.
#ifndef CULTURE_WORLDS_WORLD_CULTURE_H_
#define CULTURE_WORLDS_WORLD_CULTURE_H_

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "strings/keys.h"

namespace worlds {

struct AspectTexts {
  const char* code = nullptr;
  std::int16_t value = 0;
  char key[6] = {};
  // What culture prints for the key, the not-found fallback included; the
  // texts live as long as the loaded string file.
  std::vector<const char*> texts;
};

using Culture = std::array<AspectTexts, strings::aspect_count>;

// Seeds the dice with seed, fixes the world profile as -u does and rolls
// the aspects, then looks up the texts of each into culture, whose storage
// is reused from world to world.
void roll_culture(std::string_view profile, std::uint16_t seed, Culture& culture);

}  // namespace worlds

#endif  // CULTURE_WORLDS_WORLD_CULTURE_H_
