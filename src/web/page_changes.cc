#include "web/page_changes.h"

#include <cstddef>
#include <optional>

#include "engine/result.h"
#include "engine/shown.h"
#include "strings/keys.h"

namespace web {
namespace {

// The most digits a value takes: every aspect's highest value has two.
constexpr std::size_t most_value_digits = 3;

// The value of digits in decimal, none when they are not digits alone or
// have a leading zero.
std::optional<int> decimal(std::string_view digits) {
  if (digits.empty() || digits.size() > most_value_digits || digits.front() == '0')
    return std::nullopt;
  int value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// Applies part into values, or says why it cannot.
engine::Result<void> apply_part(std::string_view part, generation::AspectValues& values) {
  const std::string shown = engine::escaped(part);
  const std::size_t index = strings::aspect_index(part.substr(0, 2));
  if (part.size() < 2 || index == strings::aspect_count)
    return engine::Failure{"\"" + shown + "\" names no aspect"};
  const strings::AspectKeys& aspect = strings::aspect_keys[index];
  const std::optional<int> value = decimal(part.substr(2));
  if (!value) return engine::Failure{"\"" + shown + "\" gives no value of " + aspect.code};
  if (*value < aspect.lowest() || *value > aspect.highest())
    return engine::Failure{"\"" + shown + "\" is outside the dice of " + aspect.code +
                           ", which give " + std::to_string(aspect.lowest()) + " to " +
                           std::to_string(aspect.highest())};
  values[index] = static_cast<std::int16_t>(*value);
  return {};
}

}  // namespace

AppliedChanges apply_changes(const generation::AspectValues& values, std::string_view text) {
  AppliedChanges applied{values, {}};
  while (!text.empty()) {
    const std::size_t dot = text.find('.');
    const std::string_view part = text.substr(0, dot);
    text = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
    if (part.empty()) continue;
    if (engine::Result<void> applied_part = apply_part(part, applied.values); !applied_part)
      applied.left_out.push_back(applied_part.error());
  }
  return applied;
}

}  // namespace web
