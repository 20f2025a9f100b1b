// A world's culture: every aspect that culture -uPROFILE prints
// when its dice start from the world's seed, with the texts of each; an
// unknown value in the profile counts as an absent one.
#ifndef CULTURE_DOCUMENTS_WORLD_CULTURE_H_
#define CULTURE_DOCUMENTS_WORLD_CULTURE_H_

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "documents/missing_keys.h"
#include "generation/profile.h"
#include "strings/entries.h"
#include "strings/keys.h"

namespace documents {

// Above every value an aspect can take, from the table: an aspect given
// more dice grows the tables of texts and fragments with it.
inline constexpr std::size_t value_limit = [] {
  int highest = 0;
  for (const strings::AspectKeys& aspect : strings::aspect_keys)
    highest = std::max(highest, aspect.highest());
  return static_cast<std::size_t>(highest) + 1;
}();
// A key is its code and at most three digits (AspectTexts::key).
static_assert(value_limit <= 1000);

struct AspectTexts {
  std::size_t index = 0;  // in strings::aspect_keys
  const char* code = nullptr;
  std::int16_t value = 0;
  char key[6] = {};
  // The value is a referee's choice, not the roll's.
  bool chosen = false;
  // What culture prints for the key, the not-found fallback included; the
  // texts live as long as the loaded string file.
  std::vector<const char*> texts;
};

// What a lookup of one key gave, as a Culture keeps it.
struct KeyTexts {
  std::vector<const char*> texts;
  bool missing = false;  // the texts are the not-found fallback
};

// The aspects of the culture last rolled.  The texts of a key are the same
// for every world, so each key is looked up once: a Culture serves one
// loaded string file, which outlives it.  Each roll counts the keys it
// found missing into missing, when given, which outlives it too.
class Culture {
 public:
  using Aspects = std::array<AspectTexts, strings::aspect_count>;

  explicit Culture(const strings::StringFile& file, MissingKeys* missing = nullptr)
      : file_(&file), missing_(missing) {}
  const strings::StringFile& strings() const { return *file_; }
  // The world profile the last roll used.
  const generation::Profile& profile() const { return profile_; }

  const AspectTexts& operator[](std::size_t i) const { return aspects_[i]; }
  std::size_t size() const { return aspects_.size(); }
  Aspects::const_iterator begin() const { return aspects_.begin(); }
  Aspects::const_iterator end() const { return aspects_.end(); }

 private:
  friend void roll_world_culture(std::string_view profile, std::uint16_t seed, Culture& culture,
                                 std::span<const std::int16_t> chosen);
  const KeyTexts& texts_of(const AspectTexts& aspect);

  const strings::StringFile* file_;
  MissingKeys* missing_;
  generation::Profile profile_;
  Aspects aspects_;
  std::array<std::array<std::optional<KeyTexts>, value_limit>, strings::aspect_count> texts_;
};

// Rolls the culture as culture -uPROFILE does from dice seeded with seed,
// with every unknown value of profile absent, then gives each aspect its
// texts, into culture.  Where chosen, in table order, holds a value other
// than 0, the aspect takes that value in place of the rolled one; the
// dice roll every aspect all the same, so the others keep theirs.
void roll_world_culture(std::string_view profile, std::uint16_t seed, Culture& culture,
                        std::span<const std::int16_t> chosen = {});

}  // namespace documents

#endif  // CULTURE_DOCUMENTS_WORLD_CULTURE_H_
