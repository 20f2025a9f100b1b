// culture-worlds' command line: ordinary long options and the names of
// world lists.
#ifndef CULTURE_WORLDS_COMMAND_LINE_H_
#define CULTURE_WORLDS_COMMAND_LINE_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace worlds {

enum class Format { text, markdown, html, json, tables, notes };

struct Settings {
  Format format = Format::text;
  std::optional<std::uint16_t> seed;
  std::string output;          // empty (or "-" given): standard output
  std::string profile_column;  // empty: found in each table
  std::string title;           // empty: from the lists' regions or names
  bool skip_uninhabited = false;
  // The lists in order; "-" is standard input, which is also read when no
  // list is named.
  std::vector<std::string> lists;
  bool help = false;
  bool version = false;
};

struct CommandLine {
  Settings settings;
  std::string problem;  // what is wrong with the command line, if anything
};

// --format=FORMAT, --seed=N, --output=FILE (also -o FILE),
// --profile-column=NAME, --title=TEXT, --skip-uninhabited, --help,
// --version, each value attached after "=" or as the next argument; "--"
// ends the options.  Later options override earlier ones.
CommandLine parse_command_line(int argc, const char* const* argv);

inline constexpr char usage[] =
    "usage: culture-worlds [--format=FORMAT] [--seed=N] [-o FILE | --output=FILE] "
    "[--profile-column=NAME] [--title=TEXT] [--skip-uninhabited] [LIST...]";

// The text of --help.
extern const char help_text[];

}  // namespace worlds

#endif  // CULTURE_WORLDS_COMMAND_LINE_H_
