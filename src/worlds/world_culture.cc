/*
 * Rolls a world's aspects from its seed and attaches the texts of each. Lookups go through a store
 * in Culture, so a value that comes up again in a later world costs no second search.
 */
#include "worlds/world_culture.h"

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

const std::vector<const char*>& Culture::texts_of(const AspectTexts& aspect) {
  auto value = static_cast<std::size_t>(aspect.value);
  std::optional<std::vector<const char*>>& kept = texts_[aspect.index][value];
  // An empty optional means not looked up yet, which differs from a lookup that found no texts.
  // The caller must have set index, value and key.
  if (!kept) {
    kept.emplace();
    strings::visit_entry_texts(aspect.key, keep_text, &*kept);
  }
  return *kept;
}

void roll_culture(std::string_view profile, std::uint16_t seed, Culture& culture) {
  // The dice are shared state: seeding has to come before anything is rolled, or the result would
  // depend on the world before.
  generation::seed_dice(seed);
  generation::fix_world_profile(generation::profile_with_unknowns_absent(profile));
  generation::roll_aspects();
  for (std::size_t i = 0; i < culture.aspects_.size(); ++i) {
    AspectTexts& aspect = culture.aspects_[i];
    aspect.index = i;
    aspect.code = strings::aspect_keys[i].code;
    aspect.value = generation::aspect_value(i);
    generation::aspect_key(i, aspect.key);
    const std::vector<const char*>& texts = culture.texts_of(aspect);
    aspect.texts.assign(texts.begin(), texts.end());
  }
}

}  // namespace worlds
