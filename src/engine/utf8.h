// UTF-8: which bytes form characters, for the names of a list and for the
// formats that must give their readers valid text.
#ifndef CULTURE_ENGINE_UTF8_H_
#define CULTURE_ENGINE_UTF8_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The length of the UTF-8 sequence that starts at text[at], or 0 when none
// does: a stray continuation byte, an overlong form, a surrogate, a value
// beyond U+10FFFF or a sequence cut short.
std::size_t utf8_sequence_length(std::string_view text, std::size_t at);

bool is_utf8(std::string_view text);

// The character that a valid UTF-8 sequence, whole, encodes.
char32_t utf8_character(std::string_view sequence);

// Appends the UTF-8 sequence of a character.
void append_utf8(std::string& out, char32_t character);

// "U+00A0": the character's number in upper-case hexadecimal, with at least
// four digits, as the Unicode standard names it.
std::string code_point_name(char32_t character);

// U+0080 to U+009F, the controls that UTF-8 writes in two bytes.
bool is_c1_control(char32_t character);

// The noncharacters: U+FDD0 to U+FDEF and the last two of every plane,
// such as U+FFFE and U+FFFF, which HTML and YAML documents may not hold.
bool is_noncharacter(char32_t character);

// The embeddings and overrides (U+202A to U+202E) and the isolates (U+2066
// to U+2069): each changes the direction of the text after it, up to its
// terminator or the end of the paragraph, so in a name it can reverse what
// follows the name.
bool is_bidi_control(char32_t character);

// What a byte that begins no sequence is written as.
inline constexpr std::string_view replacement_character = "\xef\xbf\xbd";

}  // namespace engine

#endif  // CULTURE_ENGINE_UTF8_H_
