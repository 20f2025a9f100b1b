#include "documents/world_culture.h"

#include "generation/aspects.h"
#include "generation/dice.h"
#include "generation/profile.h"

namespace worlds {
namespace {

void keep_text(const char* text, void* context) {
  static_cast<std::vector<const char*>*>(context)->push_back(text);
}

}  // namespace

const KeyTexts& Culture::texts_of(const AspectTexts& aspect) {
  auto value = static_cast<std::size_t>(aspect.value);
  std::optional<KeyTexts>& kept = texts_[aspect.index][value];
  if (!kept) {
    kept.emplace();
    file_->visit_texts(aspect.key, keep_text, &kept->texts);
    kept->missing = lacks_key(*file_, aspect.key);
  }
  return *kept;
}

void roll_culture(std::string_view profile, std::uint16_t seed, Culture& culture) {
  generation::Dice dice;
  dice.seed(seed);
  const generation::RolledCulture rolled =
      generation::roll_culture(dice, generation::profile_with_unknowns_absent(profile));
  culture.profile_ = rolled.profile;
  for (std::size_t i = 0; i < culture.aspects_.size(); ++i) {
    AspectTexts& aspect = culture.aspects_[i];
    aspect.index = i;
    aspect.code = strings::aspect_keys[i].code;
    aspect.value = rolled.values[i];
    rolled.key(i, aspect.key);
    const KeyTexts& kept = culture.texts_of(aspect);
    aspect.texts.assign(kept.texts.begin(), kept.texts.end());
    if (kept.missing && culture.missing_ != nullptr)
      culture.missing_->add({i, aspect.value}, aspect.texts.size());
  }
}

}  // namespace worlds
