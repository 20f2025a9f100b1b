#include "engine/shown.h"

#include <cstdio>

namespace engine {

std::string quoted(std::string_view text, std::size_t at_most) {
  std::string shown = "\"";
  for (std::size_t i = 0; i < text.size() && i < at_most; ++i) {
    auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x20 && byte < 0x7f && byte != '"' && byte != '\\') {
      shown += static_cast<char>(byte);
    } else {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02x", byte);
      shown += escape;
    }
  }
  if (text.size() > at_most) shown += "...";
  return shown + "\"";
}

std::string grouped(std::int64_t number) {
  // Unsigned, so that the most negative number has a magnitude too.
  auto magnitude = static_cast<std::uint64_t>(number);
  if (number < 0) magnitude = 0 - magnitude;
  const std::string digits = std::to_string(magnitude);
  std::string shown = number < 0 ? "-" : "";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) shown += ',';
    shown += digits[i];
  }
  return shown;
}

}  // namespace engine
