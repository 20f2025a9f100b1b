#include "worlds/world_culture.h"

#include <cstring>

#include "control/options.h"
#include "generation/aspects.h"
#include "generation/dice.h"
#include "generation/profile.h"
#include "strings/entries.h"

namespace worlds {
namespace {

void keep_text(const char* text, void* context) {
  static_cast<std::vector<const char*>*>(context)->push_back(text);
}

}  // namespace

void roll_culture(std::string_view profile, std::uint16_t seed, Culture& culture) {
  char fixed[generation::profile_length + 1] = {};
  std::memcpy(fixed, profile.data(), std::min(profile.size(), generation::profile_length));
  generation::seed_dice(seed);
  control::fix_world_profile(fixed);
  generation::roll_aspects();
  for (std::size_t i = 0; i < culture.size(); ++i) {
    AspectTexts& aspect = culture[i];
    aspect.code = strings::aspect_keys[i].code;
    aspect.value = generation::aspect_value(i);
    generation::aspect_key(i, aspect.key);
    aspect.texts.clear();
    strings::visit_entry_texts(aspect.key, keep_text, &aspect.texts);
  }
}

}  // namespace worlds
