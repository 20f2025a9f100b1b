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

// The number in decimal with a comma between groups of three digits, as
// in -31,072.
std::string grouped(std::int64_t number);

}  // namespace engine

#endif  // CULTURE_ENGINE_SHOWN_H_
