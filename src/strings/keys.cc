/*
 * Expands the aspect table into its full list of keys, one string for each value in range.
 */
#include "strings/keys.h"

namespace strings {

std::vector<std::string> every_aspect_key() {
  std::vector<std::string> keys;
  for (const AspectKeys& aspect : aspect_keys)
    for (int value = aspect.lowest(); value <= aspect.highest(); ++value)
      keys.push_back(aspect.code + std::to_string(value));
  return keys;
}

}  // namespace strings
