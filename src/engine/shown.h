// How a diagnostic shows text from the user or the system, and numbers.
#ifndef CULTURE_ENGINE_SHOWN_H_
#define CULTURE_ENGINE_SHOWN_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The text in double quotes, with every byte outside printable ASCII, the
// quote and the backslash written as \xNN, so that nothing in it can act on
// the terminal, and cut after at_most bytes with "..." to mark the cut.
std::string quoted(std::string_view text, std::size_t at_most);

// The text with everything that could act on a terminal or rearrange the
// line it is shown in written as a visible escape, for the companions'
// diagnostics, which name files and values in the user's own script:
// \xNN (lower-case hex) for each ASCII control byte (C0 and DEL) and each
// byte that is no part of valid UTF-8; \u{XXXX} (upper-case hex, as in
// U+XXXX) for the C1 controls U+0080 to U+009F, the bidirectional marks
// U+061C, U+200E and U+200F, the line and paragraph separators U+2028 and
// U+2029, and the bidirectional controls of is_bidi_control.  Every other
// character, accented or of any script, stays as it is, and so does the
// backslash: escaping escaped text changes nothing, so a whole line can be
// escaped once more where it leaves the program.
std::string escaped(std::string_view text);

// The characters beyond ASCII that escaped() writes as \u{XXXX}: they show
// as nothing, yet act on a terminal or move or break the text around them.
// Every document escapes them, in its own format's way, in the text it
// takes from outside, so that none reaches a reader as it is.
bool is_hidden_mover(char32_t character);

// The number in decimal with a comma between groups of three digits, as
// in -31,072.
std::string grouped(std::int64_t number);

// what, then ": " and the reason when there is one, as in "cannot read
// the file: Permission denied".
std::string with_reason(const char* what, const std::string& reason);

}  // namespace engine

#endif  // CULTURE_ENGINE_SHOWN_H_
