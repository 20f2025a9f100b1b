/*
 * Turns the program's arguments into Settings, or into a Failure that words the first problem met,
 * and builds the help text. An OptionReader walks argv once from left to right: read_argument
 * tells list names from options, take_option tells flags from options with a value, and take_value
 * finds the value and hands it to set_value. The setters store into one Settings as the arguments
 * come, so a later value replaces an earlier one. The table value_options decides which valued
 * options are known and supplies the example shown when a value is missing.
 */
#include "worlds/command_line.h"

#include <string_view>
#include <vector>

#include "documents/formats.h"
#include "engine/seed_text.h"
#include "engine/shown.h"
#include "strings/keys.h"

namespace worlds {
namespace {

// The lines of an option's description keep to this width.
constexpr std::size_t help_width = 77;
// As wide as the "  --format=FORMAT        " that opens format_help, so that wrapped lines start
// under the first line's words.
constexpr std::string_view help_indent = "                         ";

// A part of every format, in order, as in "text, html or json".
std::string listed(std::string_view documents::FormatEntry::*part,
                   std::string_view last_separator) {
  std::string list;
  std::span<const documents::FormatEntry> all = documents::formats();
  for (std::size_t i = 0; i < all.size(); ++i) {
    // The last separator comes before the final entry alone: three entries a, b and c with " or "
    // give "a, b or c". A single entry gets no separator.
    if (i > 0) list += i + 1 < all.size() ? ", " : last_separator;
    list += all[i].*part;
  }
  return list;
}

// "  --format=FORMAT" and every format's help, "a, b, or c", its words
// wrapped at help_width under the descriptions' indent.
std::string format_help() {
  const std::string words = listed(&documents::FormatEntry::help, ", or ");
  std::string help = "  --format=FORMAT        ";
  // Offset in help of the current line's first byte, so that help.size() - line_start is the
  // line's length, indent included.
  std::size_t line_start = 0;
  // True until the line holds a word. A word too long for the width then still goes on a line of
  // its own, instead of leaving an empty line before it.
  bool line_empty = true;
  std::size_t at = 0;
  while (at < words.size()) {
    std::size_t end = words.find(' ', at);
    if (end == std::string::npos) end = words.size();
    std::string_view word = std::string_view(words).substr(at, end - at);
    // The 1 is the space before the word: on a line of 70 bytes a word of 6 makes 77 and stays,
    // while one of 7 makes 78 and wraps.
    if (!line_empty && help.size() - line_start + 1 + word.size() > help_width) {
      help += '\n';
      line_start = help.size();
      help += help_indent;
      line_empty = true;
    }
    if (!line_empty) help += ' ';
    help += word;
    line_empty = false;
    // Steps over the space. After the last word end is words.size(), so at passes it and the loop
    // ends.
    at = end + 1;
  }
  return help + '\n';
}

}  // namespace

// Apart from the formats the text is fixed, so an option added to value_options or to the flags in
// take_option must be described here by hand.
std::string help_text() {
  return "usage: culture-worlds [--format=FORMAT] [--seed=N] [-o FILE | --output=FILE]\n"
         "                      [--profile-column=NAME] [--title=TEXT] [--skip-uninhabited]\n"
         "                      [--subsector=LETTERS] [--hex=FROM-TO] [--skip-unknown]\n"
         "                      [--where=COLUMN=VALUE]... [--columns=NAMES]\n"
         "                      [--map-aspect=CODE] [--choices=FILE] [LIST...]\n"
         "Writes the culture of every world in the world lists (standard input when\n"
         "none is named) as one document, with the wording of culture.str.  A world\n"
         "keeps its culture whatever else its list holds.\n"
         "\n" +
         format_help() +
         "  --seed=N               base seed from 0 to 65535; default CULTURE_SEED, or 0\n"
         "  -o, --output=FILE      write FILE, replacing it only once all is written;\n"
         "                         - is standard output; with tables, a folder gets\n"
         "                         a file per table\n"
         "  --profile-column=NAME  the column of world profiles in tables (its heading\n"
         "                         in any case)\n"
         "  --title=TEXT           the document's title; default the lists' regions,\n"
         "                         else their names\n"
         "  --skip-uninhabited     leave out worlds of population 0 (few or no people)\n"
         "  --subsector=LETTERS    only the worlds of these subsectors, A to P, from an\n"
         "                         SS column or from the location in a sector's grid\n"
         "  --hex=FROM-TO          only the worlds in a rectangle of locations, such as\n"
         "                         0101-0810\n"
         "  --where=COLUMN=VALUE   only the worlds whose COLUMN holds VALUE (VALUE,VALUE\n"
         "                         for either); again for another test\n"
         "  --skip-unknown         leave out worlds whose whole profile is unknown\n"
         "  --choices=FILE         the aspects a referee chose for worlds, as the page\n"
         "                         exports them, in place of the rolled ones\n"
         "  --columns=NAMES        the other columns that text, markdown and html show\n"
         "                         under each world, such as Zone,Bases, in this order\n"
         "                         (--columns= for none); default all, in list order\n"
         "  --map-aspect=CODE      the aspect that marks each world on the maps of html,\n"
         "                         markdown and notes, such as ic; default the first\n"
         "  --help, --version\n"
         "An option's value may also follow it as the next argument (--seed 42).\n"
         "\n"
         "A list is a table with a header line (columns Name, Hex or Location, and\n"
         "one of profiles such as A788899-C), tab-, comma- or semicolon-separated as\n"
         "the header shows, fields quoted or not, as spreadsheets save them; or lines\n"
         "of a profile and a name, with a location of four digits before or after the\n"
         "profile if any.  A table's location of three digits is read with the\n"
         "leading zero that a spreadsheet dropped.\n"
         "An unknown value (?) counts as absent and raises nothing.  Exit status: 0 on\n"
         "success (warnings included), 1 when the string file, a list or the output\n"
         "fails, 2 for a wrong command line.\n"
         "\n"
         "A booklet of a sector's export, the notes of a map saved as CSV, and the\n"
         "worlds of the subsector played:\n"
         "  culture-worlds --format=html -o sector.html sector.tsv\n"
         "  culture-worlds -o sector.txt sector.csv\n"
         "  culture-worlds --subsector=C --where=Zone=A,R -o c.txt sector.tsv\n"
         "See culture-worlds(6).\n";
}

namespace {

// Enough of a bad value to recognise it.
constexpr std::size_t shown_bytes = 40;

// Stores the name from the registry's entry, not the argument's text. The failure lists the
// registered names, so a new format appears there by itself.
engine::Result<void> set_format(std::string_view value, Settings& settings) {
  if (const documents::FormatEntry* format = documents::find_format(value)) {
    settings.format = format->name;
    return {};
  }
  return engine::Failure{"--format=" + std::string(value) + ": no such format (" +
                         listed(&documents::FormatEntry::name, " or ") + ")"};
}

engine::Result<void> set_seed(std::string_view value, Settings& settings) {
  engine::Result<std::uint16_t, const char*> parsed = engine::parse_seed(value);
  // parse_seed gives just the reason; the option and the quoted value go in front of it here, as
  // in --seed="65536": larger than 65535.
  if (!parsed)
    return engine::Failure{"--seed=" + engine::quoted(value, shown_bytes) + ": " + parsed.error()};
  settings.seed = *parsed;
  return {};
}

// An unknown code gives an index of aspect_count or more. It is stored before the test, but read()
// then returns the failure in place of the settings, so no caller of parse_command_line gets such
// an index.
engine::Result<void> set_map_aspect(std::string_view value, Settings& settings) {
  settings.map_aspect = strings::aspect_index(value);
  if (settings.map_aspect < strings::aspect_count) return {};
  std::string codes;
  for (const strings::AspectKeys& aspect : strings::aspect_keys)
    codes += (codes.empty() ? "" : ", ") + std::string(aspect.code);
  return engine::Failure{"--map-aspect=" + engine::quoted(value, shown_bytes) +
                         ": no such aspect (" + codes + ")"};
}

// The long options that take a value, and an example of one.
struct ValueOption {
  // With its dashes and without "=", as read_argument cuts it from the argument.
  std::string_view name;
  std::string_view example;
};

// A name must stand here to be accepted, and needs its own branch in set_value or set_selection
// too: without one its value would be dropped and success returned. -o needs no entry, since it is
// read as --output.
constexpr ValueOption value_options[] = {
    {"--format", "json"},         {"--seed", "42"},      {"--output", "NAME"},
    {"--profile-column", "NAME"}, {"--title", "TEXT"},   {"--subsector", "C"},
    {"--hex", "0101-0810"},       {"--where", "Zone=A"}, {"--choices", "FILE"},
    {"--columns", "Zone,Bases"},  {"--map-aspect", "ic"}};

// --columns' value: headings separated by commas; empty names are none.
std::vector<std::string> column_names(std::string_view text) {
  // "Trade codes,,Bases," gives "Trade codes", then skips the empty name at the second comma, then
  // gives "Bases", and the comma at the end leaves nothing more to read. Spaces within or around a
  // name are kept.
  std::vector<std::string> names;
  while (!text.empty()) {
    std::size_t comma = text.find(',');
    if (comma != 0) names.emplace_back(text.substr(0, comma));
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return names;
}

// --subsector, --hex and --where; a later --where adds a test.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): an option's name, then its value
engine::Result<void> set_selection(std::string_view name, std::string_view value,
                                   documents::Selection& selection) {
  // The parsers' errors are passed on unchanged, as they already name the option and quote its
  // value. A new --subsector or --hex replaces the old one, and a failed parse leaves the
  // selection as it was.
  if (name == "--subsector") {
    engine::Result<std::string> letters = documents::parse_subsectors(value);
    if (!letters) return engine::Failure{letters.error()};
    selection.subsectors = *letters;
  } else if (name == "--hex") {
    engine::Result<documents::HexRange> hexes = documents::parse_hexes(value);
    if (!hexes) return engine::Failure{hexes.error()};
    selection.hexes = *hexes;
  } else if (name == "--where") {
    engine::Result<documents::ColumnTest> test = documents::parse_column_test(value);
    if (!test) return engine::Failure{test.error()};
    selection.where.push_back(std::move(*test));
  }
  // Also reached by the options that set_value has stored itself, such as --title, for which
  // nothing is left to do.
  return {};
}

// Matches the whole name, in its exact case. The pointer is into the constant table and so stays
// valid; null means that no valued option has the name.
const ValueOption* value_option(std::string_view name) {
  for (const ValueOption& option : value_options)
    if (option.name == name) return &option;
  return nullptr;
}

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): an option's name, then its value
engine::Result<void> set_value(std::string_view name, std::string_view value, Settings& settings) {
  // Options whose value can be refused return at once with their result. The plain ones store the
  // value and run on to set_selection, which matches none of their names and returns success.
  if (name == "--format") return set_format(value, settings);
  if (name == "--seed") return set_seed(value, settings);
  // "-" is standard output, which an empty name stands for.
  if (name == "--output") settings.output = value == "-" ? std::string_view() : value;
  if (name == "--profile-column") settings.profile_column = value;
  if (name == "--title") settings.title = value;
  if (name == "--choices") settings.choices = value;
  if (name == "--map-aspect") return set_map_aspect(value, settings);
  // An empty value still sets columns, to an empty list, which differs from columns never set: the
  // first shows no other column, the second all of them.
  if (name == "--columns") settings.columns = column_names(value);
  return set_selection(name, value, settings.selection);
}

// Reads the options of a command line, each with its value attached
// ("--output=FILE", "-oFILE") or in the next argument ("--output FILE",
// "-o FILE"), and the names of lists.
class OptionReader {
 public:
  // Keeps the pointer to argv without copying, so the arguments must outlive the reader.
  OptionReader(int argc, const char* const* argv) : argc_(argc), argv_(argv) {}

  // at_ starts at 0 and is raised before each argument, which skips the program's name. The loop
  // must stop at the first problem, because the next value read would overwrite problem_. A reader
  // serves for one call, as at_ is not set back.
  engine::Result<Settings> read() {
    while (problem_ && ++at_ < argc_) read_argument(argv_[at_]);
    if (!problem_) return engine::Failure{problem_.error()};
    return settings_;
  }

 private:
  // The order of the tests matters: after "--" even an argument such as "-y" is a list, and a lone
  // "-" must be taken as a list before the tests for options see its dash.
  void read_argument(std::string_view argument) {
    if (options_end_ || argument == "-" || !argument.starts_with("-")) {
      settings_.lists.emplace_back(argument);
    } else if (argument == "--") {
      options_end_ = true;
    } else if (argument.starts_with("-o")) {
      // "-oout.md" carries its value from the third byte on; a bare "-o" is marked as not
      // attached, so that take_value looks to the next argument.
      take_value("--output", argument.substr(2), argument.size() > 2);
    } else {
      // The first "=" splits, so that --where=Zone=A is the option --where with the value Zone=A.
      // Without one, the whole argument is the name.
      std::size_t equals = argument.find('=');
      bool attached = equals != std::string_view::npos;
      take_option(argument.substr(0, equals),
                  attached ? argument.substr(equals + 1) : std::string_view(), attached);
    }
  }

  // A flag is set and reading goes on, so a wrong option after --help still makes the command line
  // fail.
  void take_option(std::string_view name, std::string_view value, bool attached) {
    Settings& settings = settings_;
    bool* flag = name == "--help"               ? &settings.help
                 : name == "--version"          ? &settings.version
                 : name == "--skip-uninhabited" ? &settings.skip_uninhabited
                 : name == "--skip-unknown"     ? &settings.selection.skip_unknown
                                                : nullptr;
    if (flag) {
      if (attached) {
        problem_ = engine::Failure{std::string(name) + " takes no value"};
        return;
      }
      *flag = true;
      return;
    }
    // Tested before a value is sought, so that an unknown option takes no argument with it and
    // take_value can rely on finding the name in the table.
    if (!value_option(name)) {
      problem_ = engine::Failure{"unknown option " + engine::quoted(name, shown_bytes) +
                                 "; see culture-worlds --help"};
      return;
    }
    take_value(name, value, attached);
  }

  // attached tells a missing value from an empty one: "--columns=" passes, while "--columns" as
  // the last argument fails. The name must be in value_options, whose example the failure reads
  // without a test for null.
  void take_value(std::string_view name, std::string_view value, bool attached) {
    if (!attached && at_ + 1 < argc_) {
      // Moves at_ onto the value, so that the loop in read() does not read it again as a list or
      // an option.
      value = argv_[++at_];
      attached = true;
    }
    // --columns= is a choice of no column.
    if (!attached || (value.empty() && name != "--columns")) {
      problem_ = engine::Failure{std::string(name) + " needs a value, as in " + std::string(name) +
                                 "=" + std::string(value_option(name)->example)};
      return;
    }
    // Sets problem_ on success as well, to a result without a failure.
    problem_ = set_value(name, value, settings_);
  }

  int argc_;
  const char* const* argv_;
  // Index of the last argument used, whether an option, a list or an option's value.
  int at_ = 0;
  // Set by the first "--" and not cleared again; a second "--" is then a list's name.
  bool options_end_ = false;
  Settings settings_;
  // What is wrong with the command line, once something is.
  engine::Result<void> problem_;
};

}  // namespace

engine::Result<Settings> parse_command_line(int argc, const char* const* argv) {
  return OptionReader(argc, argv).read();
}

}  // namespace worlds
