#include "engine/seed_text.h"

#include <algorithm>

namespace engine {
namespace {

constexpr std::uint32_t largest_seed = 0xffff;

// Not std::ranges::all_of: libc++ 14, as on macOS and the BSDs, lacks it.
bool all_digits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

Result<std::uint16_t, const char*> parse_seed(std::string_view text) {
  if (text.empty() || !all_digits(text)) return Failure{"not a decimal number from 0 to 65535"};
  std::uint32_t number = 0;
  for (char digit : text) {
    number = number * 10 + static_cast<std::uint32_t>(digit - '0');
    if (number > largest_seed) return Failure{"larger than 65535"};
  }
  return static_cast<std::uint16_t>(number);
}

}  // namespace engine
