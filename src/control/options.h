// The command-line options.  Each is one argument: a hyphen, a lower-case
// letter and the value attached right after it.  Anything else is skipped.
#ifndef CULTURE_CONTROL_OPTIONS_H_
#define CULTURE_CONTROL_OPTIONS_H_

#include <cstdint>

#include "control/culture_run.h"

namespace control {

// Acts on every argument after the program name, in order, on run: -n sets the
// cultures per batch, -u fixes the world profile, -o opens a report file,
// -s silences the screen while a report file is open, -h lists a help
// topic.  Each argument that is skipped, or whose count has no digits, gets
// a note on standard error, the first of each kind only.  Returns 1 when it
// printed a help listing, otherwise 0: the name and this int16_t are
// culture's own specified form, kept as they are rather than a Result.
std::int16_t parse_options(CultureRun& run, int argc, const char* const* argv);

// What -u does with its value: fixes the world profile for every culture
// of the run, which also enables the test that only a given profile can
// pass.
void fix_world_profile(CultureRun& run, const char* value);

// Reads a count as -n does: optional white space and sign, then decimal
// digits, wrapped into 16 bits; 0 when there is no digit.
std::int16_t read_count(const char* text);

// The letters of the options, in the order the help and the notes on
// standard error list them.
inline constexpr char option_letters[] = "snuoh";

// Longest help topic kept; only its first two characters are matched.
constexpr int help_topic_length = 5;

}  // namespace control

#endif  // CULTURE_CONTROL_OPTIONS_H_
