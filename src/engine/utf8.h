// UTF-8: which bytes form characters, for the names of a list and for the
// formats that must give their readers valid text.
#ifndef CULTURE_ENGINE_UTF8_H_
#define CULTURE_ENGINE_UTF8_H_

#include <cstddef>
#include <string_view>

namespace engine {

// The length of the UTF-8 sequence that starts at text[at], or 0 when none
// does: a stray continuation byte, an overlong form, a surrogate, a value
// beyond U+10FFFF or a sequence cut short.
std::size_t utf8_sequence_length(std::string_view text, std::size_t at);

bool is_utf8(std::string_view text);

// What a byte that begins no sequence is written as.
inline constexpr std::string_view replacement_character = "\xef\xbf\xbd";

}  // namespace engine

#endif  // CULTURE_ENGINE_UTF8_H_
