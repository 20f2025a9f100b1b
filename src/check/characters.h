// The bytes of a string file as characters: UTF-8 sequences, and the
// characters that show as nothing or as a blank.  The program itself reads
// no character set; only the checker does, to say what an author sees.
#ifndef CULTURE_CHECK_CHARACTERS_H_
#define CULTURE_CHECK_CHARACTERS_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace check {

bool is_blank(char c);
bool is_digit(char c);
bool is_letter(char c);
char lower(char c);
bool is_control(char c);
bool is_continuation(char c);

// The length of the UTF-8 sequence that starts at text[at], or 0 when none
// does: a stray continuation byte, an overlong form, a surrogate, a value
// beyond U+10FFFF or a sequence cut short.
std::size_t utf8_length(std::string_view text, std::size_t at);

// Where the first byte that is no part of valid UTF-8 lies, or npos.
std::size_t first_invalid_utf8(std::string_view text);

// The length of the invisible character at the start of text, and its name
// in name; 0 when text starts with none.  Blanks, tabs, control bytes other
// than LF, byte-order marks and the Unicode spaces count.
std::size_t invisible_at(std::string_view text, std::string& name);

}  // namespace check

#endif  // CULTURE_CHECK_CHARACTERS_H_
