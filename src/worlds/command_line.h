// culture-worlds' command line: ordinary long options and the names of
// world lists.
#ifndef CULTURE_WORLDS_COMMAND_LINE_H_
#define CULTURE_WORLDS_COMMAND_LINE_H_

#include <string>

#include "engine/result.h"
#include "worlds/settings.h"

namespace worlds {

// --format=FORMAT, --seed=N, --output=FILE (also -o FILE),
// --profile-column=NAME, --title=TEXT, --skip-uninhabited,
// --subsector=LETTERS, --hex=FROM-TO, --where=COLUMN=VALUE,
// --skip-unknown, --choices=FILE, --help, --version, each value attached after "=" or as
// the next argument; "--" ends the options.  Later options override
// earlier ones, but each --where adds a test.  A failure says
// what is wrong with the command line.
engine::Result<Settings> parse_command_line(int argc, const char* const* argv);

// The text of --help, which lists the formats as formats() registers them.
std::string help_text();

}  // namespace worlds

#endif  // CULTURE_WORLDS_COMMAND_LINE_H_
