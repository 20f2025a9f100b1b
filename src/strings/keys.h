// Every key that the program asks the string file for, in one place: the
// fixed keys with their roles, the aspects with their dice and so the
// ranges of their values, and the default help topic.  The driver, the option pass, the
// lookups, the aspects and culture-check all take their keys from here, so
// that a key the program asks for cannot be missed by the checker.
#ifndef CULTURE_STRINGS_KEYS_H_
#define CULTURE_STRINGS_KEYS_H_

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace strings {

struct FixedKey {
  const char* key;
  const char* role;  // as culture-check names it
};

inline constexpr FixedKey header_key{"zz0", "the header"};
inline constexpr FixedKey prompt_key{"zz1", "the continue prompt"};
inline constexpr FixedKey not_found_key{"zz3", "the text printed for a missing key"};
inline constexpr FixedKey report_failure_key{"zz4",
                                             "the message that a report file cannot be created"};
inline constexpr FixedKey press_enter_key{"zz5", "the prompt to press Enter"};

inline constexpr FixedKey fixed_keys[] = {header_key, prompt_key, not_found_key, report_failure_key,
                                          press_enter_key};

// The topic that -h lists when nothing follows the letter.
inline constexpr char default_help_topic[] = "hp";

// An aspect: its two-letter code, the six-sided dice a culture rolls for
// it, and the most that the world profile can add to their sum.  Its keys
// are the code followed by each value it can take, in decimal: ic2 to ic12.
struct AspectKeys {
  char code[3];
  int dice;
  int most_added = 0;

  constexpr int lowest() const { return dice; }
  constexpr int highest() const { return 6 * dice + most_added; }
};

// In the order in which a culture rolls and prints them.  pm reaches 10
// only with a world profile given on the command line.
inline constexpr AspectKeys aspect_keys[] = {
    {"ic", 2}, {"sm", 2}, {"pm", 1, 4}, {"wv", 2}, {"fe", 1}, {"gd", 2},
    {"wa", 1}, {"wd", 1}, {"pr", 2},    {"bz", 1}, {"mo", 2}, {"hl", 3},
    {"ol", 2}, {"cr", 2}, {"ho", 2},    {"we", 1}, {"at", 2},
};

inline constexpr std::size_t aspect_count = std::size(aspect_keys);

// The index of an aspect code in aspect_keys, or aspect_count.
constexpr std::size_t aspect_index(std::string_view code) {
  for (std::size_t i = 0; i < aspect_count; ++i)
    if (code == aspect_keys[i].code) return i;
  return aspect_count;
}

// Every key a culture can look up, in table order and then by value.
std::vector<std::string> every_aspect_key();

}  // namespace strings

#endif  // CULTURE_STRINGS_KEYS_H_
