#include "worlds/worlds_run.h"

#include <memory>
#include <string>
#include <vector>

#include "console/console.h"
#include "control/load_diagnostics.h"
#include "control/seed.h"
#include "control/shown.h"
#include "strings/entries.h"
#include "strings/locate.h"
#include "worlds/command_line.h"
#include "worlds/document.h"
#include "worlds/html_format.h"
#include "worlds/json_format.h"
#include "worlds/list_files.h"
#include "worlds/markdown_format.h"
#include "worlds/output_file.h"
#include "worlds/tables_format.h"
#include "worlds/text_format.h"
#include "worlds/utf8.h"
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
  std::optional<std::string> value = console::environment(control::seed_variable);
  if (!value || value->empty()) return 0;
  control::ParsedSeed parsed = control::parse_seed(*value);
  if (parsed.seed) return *parsed.seed;
  report(std::string(control::seed_variable) + "=" + control::quoted(*value, shown_value_bytes) +
         " ignored: " + parsed.problem + "; the base seed is 0");
  return 0;
}

// Says on standard error, as culture does, why the string file gave
// nothing.
bool load_string_file() {
  if (strings::build_entry_table()) return true;
  for (const std::string& line :
       control::load_failure_lines(strings::string_file_load(), "culture-worlds"))
    console::write_error(line);
  return false;
}

bool string_file_is_utf8() {
  for (std::size_t i = 0; i < strings::entry_count(); ++i) {
    const strings::Entry& entry = strings::entry_at(i);
    if (!is_utf8(entry.key) || !is_utf8(entry.text)) return false;
  }
  return true;
}

void warn_of_unknown_values(const std::vector<ListFile>& lists) {
  std::size_t unknown = 0;
  for (const ListFile& list : lists) unknown += list.scan.unknown;
  if (unknown == 0) return;
  report(unknown == 1 ? "1 world has unknown values (?) in its profile; written with the profile "
                        "as given"
                      : std::to_string(unknown) +
                            " worlds have unknown values (?) in their profiles; written with the "
                            "profiles as given");
}

// The output must not take the place of anything the run reads.
bool output_names_an_input(const std::string& output, const std::string& string_file,
                           const std::vector<ListFile>& lists) {
  std::unique_ptr<console::InputFile> probe = console::open_input(output.c_str());
  if (!probe) return false;
  console::FileIdentity target = probe->identity();
  std::string named;
  if (target.same_file(strings::loaded_file_identity())) named = "the string file " + string_file;
  for (const ListFile& list : lists)
    if (named.empty() && target.same_file(list.identity)) named = "the list " + list.name;
  if (named.empty()) return false;
  report("--output=" + output + " names " + named + "; refused");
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

// Hands each world of every list to visit, numbered from 1 over all lists.
template <typename Visit>
bool for_each_world(std::vector<ListFile>& lists, console::OutputFile& out, Visit visit) {
  std::size_t number = 0;
  for (ListFile& list : lists) {
    ListProblem problem;
    auto each = [&](const World& world) {
      visit(world, ++number);
      return !out.failed();
    };
    ListReading reading(list);
    bool read = visit_worlds(reading, list.scan.layout, each, problem);
    if (!reading.problem().empty()) problem = {0, reading.problem()};
    if (!read || !reading.problem().empty()) {
      report(where(list, problem.line) + ": " + problem.message);
      return false;
    }
    if (out.failed()) return true;
  }
  return true;
}

bool write_document(const Settings& settings, const DocumentInfo& info,
                    std::vector<ListFile>& lists, console::OutputFile& out) {
  if (settings.format == Format::tables) {
    write_tables(out, info.string_file, info.string_file_utf8);
    return true;
  }
  std::unique_ptr<DocumentFormat> format = make_format(settings.format, out);
  format->begin(info);
  if (format->has_contents() &&
      !for_each_world(lists, out, [&](const World& world, std::size_t number) {
        format->contents_entry(world, number);
      }))
    return false;
  Culture culture;
  bool read = for_each_world(lists, out, [&](const World& world, std::size_t number) {
    std::uint16_t seed = world_seed(info.base_seed, {world.location, world.name});
    roll_culture(world.profile, seed, culture);
    format->world({world, number, seed, culture});
  });
  if (!read) return false;
  format->end();
  return true;
}

int write_to_output(const Settings& settings, const DocumentInfo& info,
                    std::vector<ListFile>& lists) {
  ReplacingOutput output;
  std::string problem;
  if (!output.create(settings.output, problem)) {
    report(problem);
    return status_failed;
  }
  if (!write_document(settings, info, lists, output.file())) return status_failed;
  if (!output.commit(problem)) {
    report(problem);
    return status_failed;
  }
  return 0;
}

int write_to_screen(const Settings& settings, const DocumentInfo& info,
                    std::vector<ListFile>& lists) {
  bool written = write_document(settings, info, lists, console::screen());
  console::flush_screen();
  if (console::screen().failed()) {
    report("cannot write standard output: " + console::screen().failure_reason());
    return status_failed;
  }
  return written ? 0 : status_failed;
}

int write_worlds(const Settings& settings) {
  const std::uint16_t seed = base_seed(settings);
  const std::string string_file = strings::locate_string_file();
  if (!load_string_file()) return status_failed;
  const bool utf8 = string_file_is_utf8();
  if (!utf8 && settings.format != Format::text)
    report("the string file " + string_file +
           " holds bytes that are not UTF-8; they are written as U+FFFD");
  std::vector<ListFile> lists;
  if (settings.format != Format::tables) {
    if (!open_lists(settings.lists, lists)) return status_failed;
    if (!scan_lists(lists, ListOptions{settings.profile_column})) return status_failed;
    warn_of_unknown_values(lists);
  }
  DocumentInfo info{seed, string_file, utf8};
  if (settings.output.empty()) return write_to_screen(settings, info, lists);
  if (output_names_an_input(settings.output, string_file, lists)) return status_failed;
  return write_to_output(settings, info, lists);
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
  } else if (settings.format == Format::tables && !settings.lists.empty()) {
    report("--format=tables writes the string file's aspect tables and reads no list");
    status = status_usage;
  } else {
    status = write_worlds(settings);
  }
  console::flush_screen();
  return status;
}

}  // namespace worlds
