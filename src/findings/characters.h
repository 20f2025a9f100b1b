// The bytes of a string file as characters: UTF-8 sequences, the characters
// that show as nothing or as a blank, and the encodings an editor may have
// saved the file in instead.  The program itself reads no character set;
// only the checker does, to say what an author sees.
#ifndef CULTURE_FINDINGS_CHARACTERS_H_
#define CULTURE_FINDINGS_CHARACTERS_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace findings {

bool is_digit(char c);
bool is_letter(char c);
bool is_control(char c);
bool is_continuation(char c);

// The length of the UTF-8 sequence that starts at text[at], or 0 when none
// does: a stray continuation byte, an overlong form, a surrogate, a value
// beyond U+10FFFF or a sequence cut short.
std::size_t utf8_length(std::string_view text, std::size_t at);

// Where the first byte that is no part of valid UTF-8 lies, or npos.
std::size_t first_invalid_utf8(std::string_view text);

// Characters as an editor shows them: each valid UTF-8 sequence is one, and
// so is every byte that is no part of one.
std::size_t character_length(std::string_view text, std::size_t at);
std::size_t character_count(std::string_view text);
// The offset of the character that count characters precede.
std::size_t character_offset(std::string_view text, std::size_t count);

// The length of the invisible character at the start of text, and its name
// in name; 0 when text starts with none.  Blanks, tabs, control bytes other
// than LF, byte-order marks and the Unicode spaces and zero-width
// characters count.
std::size_t invisible_at(std::string_view text, std::string& name);

// text in double quotes, with what would not show escaped: \t, \n, \" and
// \\, <U+00A0> for an invisible or control character, <0xE9> for a byte
// that is no part of valid UTF-8.
std::string in_quotes(std::string_view text);

// What an invalid byte stands for in Windows-1252, as UTF-8; empty where
// that code page leaves it undefined or it is ASCII.
std::string windows_1252_character(unsigned char byte);

// "UTF-16 (little-endian)", "UTF-32 (big-endian, with a byte-order mark)"
// and the like, for a file saved as UTF-16 or UTF-32; empty for any other
// file.
std::string wide_form(std::string_view bytes);

}  // namespace findings

#endif  // CULTURE_FINDINGS_CHARACTERS_H_
