// The two kinds of blank the programs read, named as <cctype> names them
// but for the bytes of any locale: a file's bytes mean the same wherever
// the program runs.
#ifndef CULTURE_ENGINE_BLANKS_H_
#define CULTURE_ENGINE_BLANKS_H_

namespace engine {

// A space or a tab: what separates words on a line.
constexpr bool is_blank(char c) { return c == ' ' || c == '\t'; }

// A space, a tab, a line feed, a vertical tab, a form feed or a carriage
// return: what a number read from the command line may start with.
constexpr bool is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace engine

#endif  // CULTURE_ENGINE_BLANKS_H_
