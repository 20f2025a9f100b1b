#include "worlds/command_line.h"

#include <string_view>

#include "control/seed.h"
#include "control/shown.h"

namespace worlds {

const char help_text[] =
    "usage: culture-worlds [--format=FORMAT] [--seed=N] [--output=FILE]\n"
    "                      [--profile-column=NAME] [LIST...]\n"
    "Writes the culture of every world in the world lists (standard input when\n"
    "none is named) as one document, with the wording of culture.str.  A world\n"
    "keeps its culture whatever else its list holds.\n"
    "\n"
    "  --format=FORMAT        text (the default), markdown, html, json, or tables\n"
    "                         (the string file's aspects as roll tables, no list)\n"
    "  --seed=N               base seed from 0 to 65535; default CULTURE_SEED, or 0\n"
    "  --output=FILE          write FILE, replacing it only once all is written;\n"
    "                         - is standard output\n"
    "  --profile-column=NAME  the column of world profiles in tab-separated lists\n"
    "  --help, --version\n"
    "\n"
    "A list is a tab-separated table with a header line (columns Name, Hex or\n"
    "Location, and one of profiles such as A788899-C), or lines of a profile and\n"
    "a name.  Exit status: 0 on success, 1 when a list or the output fails,\n"
    "2 for a wrong command line.  See culture-worlds(6).\n";

namespace {

// Enough of a bad value to recognise it.
constexpr std::size_t shown_bytes = 40;

struct Formats {
  const char* name;
  Format format;
};

constexpr Formats formats[] = {{"text", Format::text},
                               {"markdown", Format::markdown},
                               {"html", Format::html},
                               {"json", Format::json},
                               {"tables", Format::tables}};

std::string set_format(std::string_view value, Settings& settings) {
  for (const Formats& f : formats)
    if (value == f.name) {
      settings.format = f.format;
      return {};
    }
  return "--format=" + std::string(value) +
         ": no such format (text, markdown, html, json or tables)";
}

std::string set_seed(std::string_view value, Settings& settings) {
  control::ParsedSeed parsed = control::parse_seed(value);
  if (!parsed.seed) return "--seed=" + control::quoted(value, shown_bytes) + ": " + parsed.problem;
  settings.seed = parsed.seed;
  return {};
}

// One option with its value attached after "=".
std::string act_on(std::string_view argument, Settings& settings) {
  std::size_t equals = argument.find('=');
  std::string_view name = argument.substr(0, equals);
  bool has_value = equals != std::string_view::npos;
  std::string_view value = has_value ? argument.substr(equals + 1) : std::string_view();
  if (name == "--help" || name == "--version") {
    if (has_value) return std::string(name) + " takes no value";
    (name == "--help" ? settings.help : settings.version) = true;
    return {};
  }
  const bool known =
      name == "--format" || name == "--seed" || name == "--output" || name == "--profile-column";
  if (!known)
    return "unknown option " + control::quoted(name, shown_bytes) + "; see culture-worlds --help";
  if (!has_value || value.empty())
    return std::string(name) + " needs a value, as in " + std::string(name) + "=" +
           (name == "--format" ? "json"
            : name == "--seed" ? "42"
                               : "NAME");
  if (name == "--format") return set_format(value, settings);
  if (name == "--seed") return set_seed(value, settings);
  // "-" is standard output, which an empty name stands for.
  if (name == "--output") settings.output = value == "-" ? std::string_view() : value;
  if (name == "--profile-column") settings.profile_column = value;
  return {};
}

}  // namespace

CommandLine parse_command_line(int argc, const char* const* argv) {
  CommandLine line;
  bool options_end = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i];
    if (!options_end && argument == "--") {
      options_end = true;
    } else if (!options_end && argument.starts_with("-") && argument != "-") {
      line.problem = act_on(argument, line.settings);
      if (!line.problem.empty()) return line;
    } else {
      line.settings.lists.emplace_back(argument);
    }
  }
  return line;
}

}  // namespace worlds
