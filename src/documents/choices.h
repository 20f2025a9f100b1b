// A referee's choices for the worlds of a map: lines that each set one
// aspect of the worlds of one location and name to a value of that
// aspect's dice, which the documents write in place of the rolled value.
// The page exports them; culture-worlds --choices reads them back.
#ifndef CULTURE_DOCUMENTS_CHOICES_H_
#define CULTURE_DOCUMENTS_CHOICES_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/result.h"
#include "strings/keys.h"

namespace documents {

// The header line that a file of choices starts with, after its comments.
inline constexpr std::string_view choices_header = "Hex\tName\tAspect\tValue";

// The values chosen for the worlds of one location and name, in table
// order; 0 where the rolled value stands, as no aspect rolls 0.
struct WorldChoices {
  std::string location;
  std::string name;
  std::array<std::int16_t, strings::aspect_count> values{};
  std::size_t line = 0;  // the first line that names the world
};

// One line of the file: the value of one aspect of the worlds of a
// location and name.
struct Choice {
  std::string_view location;
  std::string_view name;
  std::size_t aspect = 0;  // an index in strings::aspect_keys
  std::int16_t value = 0;
  std::size_t line = 0;
};

class Choices {
 public:
  // Takes the choice; a later choice of the same aspect of the same worlds
  // replaces an earlier one.
  void choose(const Choice& choice);
  // The choices of the worlds at location named name, or null.
  const WorldChoices* of(std::string_view location, std::string_view name) const;
  // Every world chosen for, in the order of their first lines.
  const std::vector<WorldChoices>& worlds() const { return worlds_; }
  bool empty() const { return worlds_.empty(); }

 private:
  std::vector<WorldChoices> worlds_;
  std::map<std::string, std::size_t, std::less<>> index_;  // by world_key
};

// A problem of the file at its line; 0: the file as a whole.
struct ChoiceProblem {
  std::size_t line = 0;
  std::string message;
};

// What is wrong with a file of choices: its first few problems and how
// many there are.
struct ChoiceErrors {
  std::vector<ChoiceProblem> kept;
  std::size_t count = 0;
};

// How many problems of a file are kept; the rest are only counted.
inline constexpr std::size_t choice_problems_kept = 10;

// The choices of a file's bytes: UTF-8 text with LF or CR LF line ends and
// an optional byte-order mark; lines starting with "#" are comments and
// empty (or blank) lines are skipped; the first other line is
// choices_header, and each line after it is a location (empty or as the
// list gives it), a name, an aspect's code and the number of its key,
// tab-separated.  Fails with every line that breaks these rules or
// chooses a value outside the aspect's dice (the profile's additions
// included).
engine::Result<Choices, ChoiceErrors> read_choices(std::string_view bytes);

}  // namespace documents

#endif  // CULTURE_DOCUMENTS_CHOICES_H_
