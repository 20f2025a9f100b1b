#include "worlds/worlds_run.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "engine/seed_text.h"
#include "engine/shown.h"
#include "engine/utf8.h"
#include "strings/entries.h"
#include "strings/load_diagnostics.h"
#include "strings/locate.h"
#include "worlds/command_line.h"
#include "worlds/document.h"
#include "worlds/file_names.h"
#include "worlds/html_format.h"
#include "worlds/json_format.h"
#include "worlds/list_files.h"
#include "worlds/markdown_format.h"
#include "worlds/note_folder.h"
#include "worlds/note_names.h"
#include "worlds/notes_format.h"
#include "worlds/output_file.h"
#include "worlds/run_facts.h"
#include "worlds/table_folder.h"
#include "worlds/tables_format.h"
#include "worlds/text_format.h"
#include "worlds/world_seed.h"

namespace worlds {
namespace {

constexpr int status_failed = 1;
constexpr int status_usage = 2;
// Enough of a bad value to recognise it.
constexpr std::size_t shown_value_bytes = 40;

// --seed, else CULTURE_SEED, else 0: the same list gives the same document
// unless asked otherwise.
std::uint16_t base_seed(const Settings& settings) {
  if (settings.seed) return *settings.seed;
  std::optional<std::string> value = console::environment(engine::seed_variable);
  if (!value || value->empty()) return 0;
  engine::ParsedSeed parsed = engine::parse_seed(*value);
  if (parsed.seed) return *parsed.seed;
  report(std::string(engine::seed_variable) + "=" + engine::quoted(*value, shown_value_bytes) +
         " ignored: " + parsed.problem + "; the base seed is 0");
  return 0;
}

// Says on standard error, as culture does, why the string file gave
// nothing.
bool load_string_file() {
  if (strings::build_entry_table()) return true;
  for (const std::string& line :
       strings::load_failure_lines(strings::string_file_load(), "culture-worlds"))
    console::write_error(line);
  return false;
}

bool string_file_is_utf8() {
  for (std::size_t i = 0; i < strings::entry_count(); ++i) {
    const strings::Entry& entry = strings::entry_at(i);
    if (!engine::is_utf8(entry.key) || !engine::is_utf8(entry.text)) return false;
  }
  return true;
}

void warn_of_unknown_values(const std::vector<ListFile>& lists) {
  std::size_t unknown = 0;
  for (const ListFile& list : lists) unknown += list.scan.unknown;
  if (unknown == 0) return;
  const bool one = unknown == 1;
  report((one ? std::string("1 world has") : std::to_string(unknown) + " worlds have") +
         " unknown values (?) in " + (one ? "its profile" : "their profiles") +
         "; an unknown value counts as absent and raises nothing; written with the " +
         (one ? "profile" : "profiles") + " as given");
}

// The output must not take the place of anything the run reads: the
// string file, a list named, or a list on standard input.
bool output_names_an_input(const std::string& output, std::string_view string_file,
                           const console::FileIdentity& target,
                           const std::vector<ListFile>& lists) {
  std::string named;
  if (target.same_file(strings::loaded_file_identity()))
    named = "the string file " + std::string(string_file);
  for (const ListFile& list : lists) {
    if (!named.empty()) break;
    if (list.name == standard_input_name) {
      if (target.same_file(console::standard_input_identity()))
        named = "the list on standard input";
    } else if (target.same_file(list.identity)) {
      named = "the list " + list.name;
    }
  }
  if (named.empty()) return false;
  report("--output=" + output + " names " + named + "; refused");
  return true;
}

// Opens and scans every list the format reads, saying what is wrong.
bool read_lists(const Settings& settings, std::vector<ListFile>& lists) {
  if (settings.format == Format::tables) return true;
  if (!open_lists(settings.lists, lists)) return false;
  if (!scan_lists(lists, ListOptions{settings.profile_column, settings.skip_uninhabited}))
    return false;
  warn_of_unknown_values(lists);
  return true;
}

std::unique_ptr<DocumentFormat> make_format(Format format, console::OutputFile& out) {
  switch (format) {
    case Format::markdown:
      return std::make_unique<MarkdownFormat>(out);
    case Format::html:
      return std::make_unique<HtmlFormat>(out);
    case Format::json:
      return std::make_unique<JsonFormat>(out);
    default:
      return std::make_unique<TextFormat>(out);
  }
}

// Hands each world of every list to visit, numbered from 1 over all lists,
// until visit returns false.  False when a list could not be read again.
template <typename Visit>
bool for_each_world(std::vector<ListFile>& lists, Visit visit) {
  std::size_t number = 0;
  bool going = true;
  for (ListFile& list : lists) {
    ListProblem problem;
    auto each = [&](const World& world) { return going = visit(world, ++number); };
    ListReading reading(list);
    bool read = visit_worlds(reading, list.scan.layout, each, problem);
    if (!reading.problem().empty()) problem = {0, reading.problem()};
    if (!read || !reading.problem().empty()) {
      report(where(list, problem.line) + ": " + problem.message);
      return false;
    }
    if (!going) return true;
  }
  return true;
}

// The regions that a document groups its worlds by, in order of first
// appearance; none when the lists name fewer than two, or more than a
// scan keeps apart, which then stay in list order.
struct Grouping {
  std::vector<std::string> regions;

  // Hands each world to visit region by region, each in list order, the
  // worlds without a region last; numbered from 1 in that order.
  template <typename Visit>
  bool for_each(std::vector<ListFile>& lists, Visit visit) const {
    if (regions.empty()) return for_each_world(lists, visit);
    std::size_t number = 0;
    bool going = true;
    auto of_region = [&](std::string_view region) {
      return for_each_world(lists, [&](const World& world, std::size_t) {
        return world.region != region || (going = visit(world, ++number));
      });
    };
    for (const std::string& region : regions) {
      if (!of_region(region)) return false;
      if (!going) return true;
    }
    return of_region("");
  }
};

bool write_document(const Settings& settings, const DocumentInfo& info, const Grouping& grouping,
                    std::vector<ListFile>& lists, console::OutputFile& out) {
  if (settings.format == Format::tables) {
    write_tables(out, info.string_file, info.string_file_utf8);
    return true;
  }
  std::unique_ptr<DocumentFormat> format = make_format(settings.format, out);
  format->begin(info);
  if (format->has_contents() &&
      !grouping.for_each(lists, [&](const World& world, std::size_t number) {
        format->contents_entry(world, number);
        return !out.failed();
      }))
    return false;
  Culture culture;
  bool read = grouping.for_each(lists, [&](const World& world, std::size_t number) {
    std::uint16_t seed = world_seed(info.base_seed, {world.location, world.name});
    roll_culture(world.profile, seed, culture);
    format->world({world, number, seed, culture});
    return !out.failed();
  });
  if (!read) return false;
  format->end();
  return true;
}

// What a document says of its run, and how it orders its worlds, once
// the lists are scanned.  The info's views point into the strings here.
struct Document {
  std::string shown_file;
  std::string title;
  std::string command;
  DocumentInfo info;
  Grouping grouping;
};

// The facts of the run that hold before any list is read.
struct RunBasics {
  std::uint16_t seed = 0;
  std::string string_file;  // as located
  bool utf8 = true;
};

void plan_document(const Settings& settings, const RunBasics& basics,
                   const std::vector<ListFile>& lists, Document& document) {
  std::vector<std::string> regions;
  bool more_regions = false;
  std::size_t world_count = 0;
  for (const ListFile& list : lists) {
    world_count += list.scan.worlds;
    more_regions = more_regions || list.scan.more_regions;
    for (const std::string& region : list.scan.regions)
      if (std::find(regions.begin(), regions.end(), region) == regions.end())
        regions.push_back(region);
  }
  document.shown_file = shown_string_file(basics.string_file);
  document.title = document_title(settings, regions, more_regions);
  document.command = regenerating_command(settings, basics.seed);
  document.info = {basics.seed,      document.shown_file, basics.utf8,     document.title,
                   document.command, world_count,         !regions.empty()};
  if (regions.size() > 1 && !more_regions) document.grouping.regions = regions;
}

// The output is begun before the lists are read, so that a name that
// cannot be written is told at once; nothing reaches it unless every list
// is good.
int write_to_output(const Settings& settings, const RunBasics& basics) {
  ReplacingOutput output;
  if (std::optional<std::string> problem = output.begin(settings.output)) {
    report(*problem);
    return status_failed;
  }
  std::vector<ListFile> lists;
  if (output_names_an_input(settings.output, basics.string_file, output.replaced(), {}))
    return status_failed;
  if (!read_lists(settings, lists)) return status_failed;
  if (output_names_an_input(settings.output, basics.string_file, output.replaced(), lists))
    return status_failed;
  Document document;
  plan_document(settings, basics, lists, document);
  if (!write_document(settings, document.info, document.grouping, lists, output.file()))
    return status_failed;
  if (std::optional<std::string> problem = output.commit()) {
    report(*problem);
    return status_failed;
  }
  return 0;
}

int write_to_screen(const Settings& settings, const RunBasics& basics) {
  std::vector<ListFile> lists;
  if (!read_lists(settings, lists)) return status_failed;
  Document document;
  plan_document(settings, basics, lists, document);
  bool written =
      write_document(settings, document.info, document.grouping, lists, console::screen());
  console::flush_screen();
  if (console::screen().failed()) {
    report("cannot write standard output: " + console::screen().failure_reason());
    return status_failed;
  }
  return written ? 0 : status_failed;
}

// A note per world and the index note, into the folder that --output
// names; a note that a referee has edited is kept and named.
int write_notes(const Settings& settings, const RunBasics& basics) {
  if (!console::is_directory(settings.output.c_str())) {
    report("--output=" + settings.output +
           " is no folder; --format=notes writes a note per world into an existing folder");
    return status_failed;
  }
  std::vector<ListFile> lists;
  if (!read_lists(settings, lists)) return status_failed;
  Document document;
  plan_document(settings, basics, lists, document);
  NotesFormat notes(document.info);
  NoteNames names;
  Culture culture;
  std::optional<std::string> problem;
  auto write = [&](const std::string& stem, const std::string& bytes) {
    const std::string path = name_in_folder(settings.output, stem + note_extension);
    NoteWrite written = write_note(path, bytes);
    problem = written.problem;
    if (written.fate == NoteFate::kept)
      report(path + ": edited since culture-worlds wrote it, or not one of its notes; kept");
    return !problem;
  };
  bool read = document.grouping.for_each(lists, [&](const World& world, std::size_t number) {
    std::uint16_t seed = world_seed(basics.seed, {world.location, world.name});
    roll_culture(world.profile, seed, culture);
    const std::string stem = names.stem_of(world);
    return write(stem, notes.world_note({world, number, seed, culture}, stem));
  });
  if (read && !problem) write(index_note_stem, notes.index_note());
  if (problem) report(*problem);
  return read && !problem ? 0 : status_failed;
}

// The roll tables, a file each, into the folder that --output names.
int write_table_files(const Settings& settings, const RunBasics& basics) {
  const std::string shown_file = shown_string_file(basics.string_file);
  std::string problem = write_table_folder(settings.output, roll_tables(), shown_file, basics.utf8);
  if (problem.empty()) return 0;
  report(problem);
  return status_failed;
}

int write_worlds(const Settings& settings) {
  RunBasics basics;
  basics.seed = base_seed(settings);
  basics.string_file = strings::locate_string_file();
  if (!load_string_file()) return status_failed;
  basics.utf8 = string_file_is_utf8();
  if (!basics.utf8 && settings.format != Format::text)
    report("the string file " + basics.string_file +
           " holds bytes that are not UTF-8; they are written as U+FFFD");
  if (settings.format == Format::notes) return write_notes(settings, basics);
  if (settings.output.empty()) return write_to_screen(settings, basics);
  if (settings.format == Format::tables && console::is_directory(settings.output.c_str()))
    return write_table_files(settings, basics);
  return write_to_output(settings, basics);
}

}  // namespace

int run_worlds(int argc, const char* const* argv) {
  CommandLine line = parse_command_line(argc, argv);
  const Settings& settings = line.settings;
  int status = 0;
  if (!line.problem.empty()) {
    report(line.problem);
    status = status_usage;
  } else if (settings.help) {
    put(console::screen(), help_text);
  } else if (settings.version) {
    put(console::screen(), "culture-worlds " CULTURE_VERSION "\n");
  } else if (settings.format == Format::notes && settings.output.empty()) {
    report("--format=notes writes a note per world into a folder; name it with --output=FOLDER");
    status = status_usage;
  } else if (settings.format == Format::tables && !settings.lists.empty()) {
    report("--format=tables writes the string file's aspect tables and reads no list");
    status = status_usage;
  } else if (settings.format != Format::tables && settings.lists.empty() &&
             console::standard_input_is_terminal()) {
    // Reading the terminal to its end would look like a hang.
    report(
        "no world list named, and standard input is a terminal; name a list, or - to "
        "type one (see culture-worlds --help)");
    status = status_usage;
  } else {
    status = write_worlds(settings);
  }
  console::flush_screen();
  return status;
}

}  // namespace worlds
