// Text saved as UTF-16 or UTF-32, which a string file and a world list
// must not be, named for what it is so that the user can save it again.
#ifndef CULTURE_ENGINE_WIDE_ENCODING_H_
#define CULTURE_ENGINE_WIDE_ENCODING_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// How much of a text's start is judged when it has no byte-order mark: at
// most this many units of four and of two bytes, and nothing judged from
// fewer than fewest_units whole units.
struct WideSample {
  std::size_t utf32_units;
  std::size_t utf16_units;
  std::size_t fewest_units;
};

// "UTF-16 (little-endian, with a byte-order mark)", "UTF-32 (big-endian)"
// and the like; empty for text in neither.  Without a mark, text that is
// mostly ASCII has three zeros in each unit of four bytes in UTF-32 and one
// in each unit of two in UTF-16, which no 8-bit encoding has: it is taken
// as wide when three units in four of the sample have them, on the same
// side, which tells the byte order.
std::string wide_encoding(std::string_view bytes, const WideSample& sample);

}  // namespace engine

#endif  // CULTURE_ENGINE_WIDE_ENCODING_H_
