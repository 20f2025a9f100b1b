#include "worlds/worlds_run.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "documents/document.h"
#include "documents/formats.h"
#include "documents/list_document.h"
#include "documents/missing_keys.h"
#include "engine/result.h"
#include "engine/seed_text.h"
#include "engine/shown.h"
#include "strings/entries.h"
#include "strings/load_diagnostics.h"
#include "strings/locate.h"
#include "worlds/choice_file.h"
#include "worlds/command_line.h"
#include "worlds/folder_writers.h"
#include "worlds/list_files.h"
#include "worlds/output_file.h"

namespace worlds {
namespace {

// Enough of a bad value to recognise it.
constexpr std::size_t shown_value_bytes = 40;

// --seed, else CULTURE_SEED, else 0: the same list gives the same document
// unless asked otherwise.
std::uint16_t base_seed(const documents::Settings& settings) {
  if (settings.seed) return *settings.seed;
  std::optional<std::string> value = console::environment(engine::seed_variable);
  if (!value || value->empty()) return 0;
  engine::Result<std::uint16_t, const char*> parsed = engine::parse_seed(*value);
  if (parsed) return *parsed;
  documents::report(std::string(engine::seed_variable) + "=" +
                    engine::quoted(*value, shown_value_bytes) + " ignored: " + parsed.error() +
                    "; the base seed is 0");
  return 0;
}

// Says on standard error, as culture does, why the string file gave
// nothing.
bool load_string_file(strings::StringFile& file) {
  if (strings::load_string_file(file, console::installed_platform())) return true;
  for (const std::string& line : strings::load_failure_lines(file.load_record(), "culture-worlds"))
    console::write_error(line);
  return false;
}

// The output must not take the place of anything the run reads: the
// string file, a list named, or a list on standard input.
bool output_names_an_input(const std::string& output, const strings::StringFile& file,
                           std::string_view string_file, const console::FileIdentity& target,
                           const std::vector<documents::ListFile>& lists) {
  std::string named;
  if (target.same_file(file.identity())) named = "the string file " + std::string(string_file);
  for (const documents::ListFile& list : lists) {
    if (!named.empty()) break;
    if (list.name == documents::standard_input_name) {
      if (target.same_file(console::standard_input_identity()))
        named = "the list on standard input";
    } else if (target.same_file(list.identity)) {
      named = "the list " + list.name;
    }
  }
  if (named.empty()) return false;
  documents::report("--output=" + output + " names " + named + "; refused");
  return true;
}

// Opens and scans every list the format reads, saying what is wrong.
bool read_lists(const documents::Settings& settings, const documents::RunBasics& basics,
                std::vector<documents::ListFile>& lists) {
  if (!basics.format->reads_lists) return true;
  if (!open_lists(settings.lists, lists)) return false;
  if (!documents::scan_by_settings(lists, settings)) return false;
  documents::warn_of_scans(lists, settings);
  return basics.choices == nullptr ||
         warn_of_unlisted_choices(settings.choices, *basics.choices, lists);
}

// The files that the format writes beside its document in folder (empty or
// ending in a separator), each through the
// refusals of a file in a folder, and none in the place of an input.
bool write_side_files(const std::string& folder, const documents::RunBasics& basics,
                      const std::vector<documents::ListFile>& lists,
                      const std::vector<documents::SideFile>& side) {
  for (const documents::SideFile& file : side) {
    const std::string path = folder + file.name;
    ReplacingOutput output;
    if (auto begun = output.begin_in_folder(path); !begun) {
      documents::report(begun.error().message);
      return false;
    }
    if (output_names_an_input(path, *basics.strings, basics.string_file, output.replaced(), lists))
      return false;
    documents::put(output.file(), file.bytes);
    if (engine::Result<void> committed = output.commit(); !committed) {
      documents::report(committed.error());
      return false;
    }
  }
  return true;
}

// The output is begun before the lists are read, so that a name that
// cannot be written is told at once; nothing reaches it unless every list
// is good.
int write_to_output(const documents::Settings& settings, const documents::RunBasics& basics,
                    documents::MissingKeys& missing) {
  ReplacingOutput output;
  if (engine::Result<void> begun = output.begin(settings.output); !begun) {
    documents::report(begun.error());
    return documents::status_failed;
  }
  std::vector<documents::ListFile> lists;
  if (output_names_an_input(settings.output, *basics.strings, basics.string_file, output.replaced(),
                            {}))
    return documents::status_failed;
  if (!read_lists(settings, basics, lists)) return documents::status_failed;
  if (output_names_an_input(settings.output, *basics.strings, basics.string_file, output.replaced(),
                            lists))
    return documents::status_failed;
  const std::size_t folder_end = settings.output.find_last_of(console::folder_separators());
  const std::string folder =
      folder_end == std::string::npos ? std::string() : settings.output.substr(0, folder_end + 1);
  // The document's name without its folder and its last extension.
  std::string stem = settings.output.substr(folder.size());
  if (const std::size_t dot = stem.rfind('.'); dot != std::string::npos && dot > 0)
    stem.resize(dot);
  documents::SideFiles side{stem};
  if (!documents::write_list_document(settings, basics, lists, output.file(), missing, &side))
    return documents::status_failed;
  if (engine::Result<void> committed = output.commit(); !committed) {
    documents::report(committed.error());
    return documents::status_failed;
  }
  return write_side_files(folder, basics, lists, side.files) ? 0 : documents::status_failed;
}

int write_to_screen(const documents::Settings& settings, const documents::RunBasics& basics,
                    documents::MissingKeys& missing) {
  std::vector<documents::ListFile> lists;
  if (!read_lists(settings, basics, lists)) return documents::status_failed;
  bool written =
      documents::write_list_document(settings, basics, lists, console::screen(), missing);
  console::flush_screen();
  if (console::screen().failed()) {
    documents::report("cannot write standard output: " + console::screen().failure_reason());
    return documents::status_failed;
  }
  return written ? 0 : documents::status_failed;
}

// The files of a format that writes a folder, into the folder that
// --output names.
int write_to_folder(const documents::Settings& settings, const documents::RunBasics& basics,
                    documents::MissingKeys& missing) {
  const documents::FormatEntry& format = *basics.format;
  if (!console::is_directory(settings.output.c_str())) {
    documents::report("--output=" + settings.output +
                      " is no folder; --format=" + std::string(format.name) + " writes " +
                      std::string(format.writes) + " into an existing folder");
    return documents::status_failed;
  }
  std::vector<documents::ListFile> lists;
  if (!read_lists(settings, basics, lists)) return documents::status_failed;
  documents::Document document;
  documents::plan_document(settings, basics, lists, document);
  ForEachWorld for_each_world = [&](const WorldVisit& visit) {
    return document.grouping.for_each(lists, visit);
  };
  const FolderRun run{settings.output, document.info, for_each_world, missing};
  return folder_writer(format.name)(run) ? 0 : documents::status_failed;
}

// Where the format's output goes: a folder, standard output or a file.
int write_output(const documents::Settings& settings, const documents::RunBasics& basics,
                 documents::MissingKeys& missing) {
  const documents::FormatEntry& format = *basics.format;
  if (format.output == documents::Output::folder) return write_to_folder(settings, basics, missing);
  if (settings.output.empty()) return write_to_screen(settings, basics, missing);
  if (format.output == documents::Output::document_or_folder &&
      console::is_directory(settings.output.c_str()))
    return write_to_folder(settings, basics, missing);
  return write_to_output(settings, basics, missing);
}

int write_worlds(const documents::Settings& settings, const documents::FormatEntry& format) {
  strings::StringFile file;
  documents::RunBasics basics;
  basics.format = &format;
  basics.strings = &file;
  basics.seed = base_seed(settings);
  basics.string_file = strings::locate_string_file(console::installed_platform());
  if (!load_string_file(file)) return documents::status_failed;
  // Every text would be the fallback: a file of something else, or emptied.
  if (file.entry_count() == 0) {
    documents::report(documents::no_entry_error(basics.string_file));
    return documents::status_failed;
  }
  basics.utf8 = documents::string_file_is_utf8(file);
  // Read before any output is begun: a bad choice writes nothing.
  documents::Choices choices;
  if (!settings.choices.empty()) {
    if (!read_choice_file(settings.choices, choices)) return documents::status_failed;
    basics.choices = &choices;
  }
  documents::warn_of_bytes_not_utf8(basics);
  documents::MissingKeys missing;
  if (const int status = write_output(settings, basics, missing); status != 0) return status;
  documents::warn_of_missing_keys(basics, missing);
  return 0;
}

// What a command line that could be read asks for.
int run_settings(const documents::Settings& settings, const documents::FormatEntry& format) {
  const std::string format_option = "--format=" + std::string(format.name);
  int status = 0;
  if (settings.help) {
    documents::put(console::screen(), help_text());
  } else if (settings.version) {
    documents::put(console::screen(), "culture-worlds " CULTURE_VERSION "\n");
  } else if (format.output == documents::Output::folder && settings.output.empty()) {
    documents::report(format_option + " writes " + std::string(format.writes) +
                      " into a folder; name it with --output=FOLDER");
    status = documents::status_usage;
  } else if (!format.reads_lists && !settings.lists.empty()) {
    documents::report(format_option + " writes " + std::string(format.writes) +
                      " and reads no list");
    status = documents::status_usage;
  } else if (!format.reads_lists && !settings.choices.empty()) {
    documents::report(format_option + " writes " + std::string(format.writes) +
                      " and takes no choices");
    status = documents::status_usage;
  } else if (format.reads_lists && settings.lists.empty() &&
             console::standard_input_is_terminal()) {
    // Reading the terminal to its end would look like a hang.
    documents::report(
        "no world list named, and standard input is a terminal; name a list, or - to "
        "type one (see culture-worlds --help)");
    status = documents::status_usage;
  } else {
    status = write_worlds(settings, format);
  }
  return status;
}

}  // namespace

int run_worlds(int argc, const char* const* argv) {
  engine::Result<documents::Settings> line = parse_command_line(argc, argv);
  int status = documents::status_usage;
  // The format is resolved here once, and its entry handed to every step.
  const documents::FormatEntry* format = line ? documents::find_format(line->format) : nullptr;
  if (format != nullptr)
    status = run_settings(*line, *format);
  else
    documents::report(line ? "--format=" + line->format + ": no such format" : line.error());
  console::flush_screen();
  return status;
}

}  // namespace worlds
