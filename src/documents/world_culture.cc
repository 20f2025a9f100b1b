/*
 * Turns a profile and a seed into a filled Culture. The roll comes first, then the referee's
 * choices replace single values, and only then are keys and texts derived. Texts are looked up on
 * first use and kept in the Culture, so later worlds with the same key reuse them.
 */
#include "documents/world_culture.h"

#include "generation/aspects.h"
#include "generation/dice.h"
#include "generation/profile.h"

namespace documents {
namespace {

// A value outside the aspect's dice names no key, and is never taken.
bool is_chosen(std::span<const std::int16_t> chosen, std::size_t i) {
  // A span shorter than the table leaves the remaining aspects as rolled. With ic on 2d6, a choice
  // of 13 is above 12 and the roll stands.
  return i < chosen.size() && chosen[i] >= strings::aspect_keys[i].lowest() &&
         chosen[i] <= strings::aspect_keys[i].highest();
}

}  // namespace

const KeyTexts& Culture::texts_of(const AspectTexts& aspect) {
  auto value = static_cast<std::size_t>(aspect.value);
  std::optional<KeyTexts>& kept = texts_[aspect.index][value];
  if (!kept) {
    kept.emplace();
    file_->visit_texts(aspect.key, [&kept](const char* text) { kept->texts.push_back(text); });
    kept->missing = lacks_key(*file_, aspect.key);
  }
  return *kept;
}

void roll_world_culture(std::string_view profile, std::uint16_t seed, Culture& culture,
                        std::span<const std::int16_t> chosen) {
  generation::Dice dice;
  dice.seed(seed);
  generation::RolledCulture rolled =
      generation::roll_culture(dice, generation::profile_with_unknowns_absent(profile));
  culture.profile_ = rolled.profile;
  // This must precede rolled.key below, which builds the key from these values: a 10 chosen for pm
  // gives pm10.
  for (std::size_t i = 0; i < rolled.values.size(); ++i)
    if (is_chosen(chosen, i)) rolled.values[i] = chosen[i];
  for (std::size_t i = 0; i < culture.aspects_.size(); ++i) {
    AspectTexts& aspect = culture.aspects_[i];
    aspect.index = i;
    aspect.code = strings::aspect_keys[i].code;
    aspect.value = rolled.values[i];
    aspect.chosen = is_chosen(chosen, i);
    rolled.key(i, aspect.key);
    const KeyTexts& kept = culture.texts_of(aspect);
    aspect.texts.assign(kept.texts.begin(), kept.texts.end());
    // Counted on every roll, even when the lookup itself was kept from an earlier world.
    if (kept.missing && culture.missing_ != nullptr)
      culture.missing_->add({i, aspect.value}, aspect.texts.size());
  }
}

}  // namespace documents
