#include "worlds/worlds_run.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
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
#include "worlds/diagnostics.h"
#include "worlds/folder_writers.h"
#include "worlds/list_files.h"
#include "worlds/output_file.h"
#include "worlds/settings.h"

namespace worlds {
namespace {

// Enough of a bad value to recognise it.
constexpr std::size_t shown_value_bytes = 40;

// --seed, else CULTURE_SEED, else 0: the same list gives the same document
// unless asked otherwise.
std::uint16_t base_seed(console::Process& process, const Settings& settings) {
  if (settings.seed) return *settings.seed;
  std::optional<std::string> value = process.environment(engine::seed_variable);
  if (!value || value->empty()) return 0;
  engine::Result<std::uint16_t, const char*> parsed = engine::parse_seed(*value);
  if (parsed) return *parsed;
  report(process, std::string(engine::seed_variable) + "=" +
                      engine::quoted(*value, shown_value_bytes) + " ignored: " + parsed.error() +
                      "; the base seed is 0");
  return 0;
}

// Says on standard error, as culture does, why the string file gave
// nothing.
bool load_string_file(console::Platform& platform, strings::StringFile& file) {
  if (strings::load_string_file(file, platform)) return true;
  for (const std::string& line : strings::load_failure_lines(file.load_record(), "culture-worlds"))
    platform.write_error(line);
  return false;
}

// The output must not take the place of anything the run reads: the
// string file, the file of choices, a list named, or a list on standard
// input.
bool output_names_an_input(console::Process& process, const std::string& output,
                           const Settings& settings, const documents::RunBasics& basics,
                           const console::FileIdentity& target,
                           const std::vector<documents::ListFile>& lists) {
  std::string named;
  if (target.same_file(basics.strings->identity()))
    named = "the string file " + basics.string_file;
  else if (basics.choices != nullptr && target.same_file(basics.choices_identity))
    named = "the choices " + settings.choices;
  for (const documents::ListFile& list : lists) {
    if (!named.empty()) break;
    if (list.name == documents::standard_input_name) {
      if (target.same_file(process.standard_input_identity())) named = "the list on standard input";
    } else if (target.same_file(list.identity)) {
      named = "the list " + list.name;
    }
  }
  if (named.empty()) return false;
  report(process, "--output=" + output + " names " + named + "; refused");
  return true;
}

// Opens and scans every list the format reads, saying what is wrong.
bool read_lists(console::Platform& platform, const Settings& settings,
                const documents::RunBasics& basics, std::vector<documents::ListFile>& lists) {
  if (!basics.format->reads_lists) return true;
  if (!open_lists(platform, settings.lists, lists)) return false;
  documents::Messages said;
  const bool scanned = documents::scan_by_settings(lists, settings, said);
  report(platform, said);
  if (!scanned) return false;
  report(platform, documents::warn_of_scans(lists, settings));
  return basics.choices == nullptr ||
         warn_of_unlisted_choices(platform, settings.choices, *basics.choices, lists);
}

// Begins the files that the format writes beside its document in folder
// (empty or ending in a separator), each through the refusals of a file in
// a folder and none in the place of an input, so that a refusal comes
// before the document or any of them takes its name.
bool begin_side_files(console::Platform& platform, const std::string& folder,
                      const Settings& settings, const documents::RunBasics& basics,
                      const std::vector<documents::ListFile>& lists,
                      const std::vector<documents::SideFile>& side,
                      std::vector<ReplacingOutput>& outputs) {
  outputs.resize(side.size());
  for (std::size_t i = 0; i < side.size(); ++i) {
    const std::string path = folder + side[i].name;
    if (auto begun = outputs[i].begin_in_folder(platform, path); !begun) {
      report(platform, begun.error().message);
      return false;
    }
    if (output_names_an_input(platform, path, settings, basics, outputs[i].replaced(), lists))
      return false;
    documents::put(outputs[i].file(), side[i].bytes);
  }
  return true;
}

bool commit_side_files(console::Process& process, std::vector<ReplacingOutput>& outputs) {
  for (ReplacingOutput& output : outputs) {
    if (engine::Result<void> committed = output.commit(); !committed) {
      report(process, committed.error());
      return false;
    }
  }
  return true;
}

// The output is begun before the lists are read, so that a name that
// cannot be written is told at once; nothing reaches it unless every list
// is good.
int write_to_output(console::Platform& platform, const Settings& settings,
                    const documents::RunBasics& basics, documents::MissingKeys& missing) {
  ReplacingOutput output;
  if (engine::Result<void> begun = output.begin(platform, settings.output); !begun) {
    report(platform, begun.error());
    return documents::status_failed;
  }
  std::vector<documents::ListFile> lists;
  if (output_names_an_input(platform, settings.output, settings, basics, output.replaced(), {}))
    return documents::status_failed;
  if (!read_lists(platform, settings, basics, lists)) return documents::status_failed;
  if (output_names_an_input(platform, settings.output, settings, basics, output.replaced(), lists))
    return documents::status_failed;
  const std::size_t folder_end = settings.output.find_last_of(console::folder_separators());
  const std::string folder =
      folder_end == std::string::npos ? std::string() : settings.output.substr(0, folder_end + 1);
  // The document's name without its folder and its last extension.
  std::string stem = settings.output.substr(folder.size());
  if (const std::size_t dot = stem.rfind('.'); dot != std::string::npos && dot > 0)
    stem.resize(dot);
  documents::SideFiles side{stem};
  documents::Messages said;
  const bool written =
      documents::write_list_document(settings, basics, lists, output.file(), missing, said, &side);
  report(platform, said);
  if (!written) return documents::status_failed;
  std::vector<ReplacingOutput> side_outputs;
  if (!begin_side_files(platform, folder, settings, basics, lists, side.files, side_outputs))
    return documents::status_failed;
  if (engine::Result<void> committed = output.commit(); !committed) {
    report(platform, committed.error());
    return documents::status_failed;
  }
  return commit_side_files(platform, side_outputs) ? 0 : documents::status_failed;
}

int write_to_screen(console::Platform& platform, const Settings& settings,
                    const documents::RunBasics& basics, documents::MissingKeys& missing) {
  std::vector<documents::ListFile> lists;
  if (!read_lists(platform, settings, basics, lists)) return documents::status_failed;
  console::OutputFile& screen = platform.screen();
  documents::Messages said;
  bool written = documents::write_list_document(settings, basics, lists, screen, missing, said);
  report(platform, said);
  screen.flush();
  if (screen.failed()) {
    report(platform, "cannot write standard output: " + screen.failure_reason());
    return documents::status_failed;
  }
  return written ? 0 : documents::status_failed;
}

// The files of a format that writes a folder, into the folder that
// --output names.
int write_to_folder(console::Platform& platform, const Settings& settings,
                    const documents::RunBasics& basics, documents::MissingKeys& missing) {
  const documents::FormatEntry& format = *basics.format;
  if (!platform.is_directory(settings.output.c_str())) {
    report(platform, "--output=" + settings.output +
                         " is no folder; --format=" + std::string(format.name) + " writes " +
                         std::string(format.writes) + " into an existing folder");
    return documents::status_failed;
  }
  std::vector<documents::ListFile> lists;
  if (!read_lists(platform, settings, basics, lists)) return documents::status_failed;
  documents::Document document;
  documents::Messages said;
  documents::plan_document(settings, basics, lists, document, said);
  // A list that cannot be read again is told at once, before the writer
  // tells what that leaves undone.
  ForEachWorld for_each_world = [&](const WorldVisit& visit) {
    const bool read = document.grouping.for_each(lists, visit);
    report(platform, std::exchange(said, {}));
    return read;
  };
  const FolderRun run{settings.output, document.info, for_each_world, missing, platform};
  return folder_writer(format.name)(run) ? 0 : documents::status_failed;
}

// Where the format's output goes: a folder, standard output or a file.
int write_output(console::Platform& platform, const Settings& settings,
                 const documents::RunBasics& basics, documents::MissingKeys& missing) {
  const documents::FormatEntry& format = *basics.format;
  if (format.output == documents::Output::folder)
    return write_to_folder(platform, settings, basics, missing);
  if (settings.output.empty()) return write_to_screen(platform, settings, basics, missing);
  if (format.output == documents::Output::document_or_folder &&
      platform.is_directory(settings.output.c_str()))
    return write_to_folder(platform, settings, basics, missing);
  return write_to_output(platform, settings, basics, missing);
}

int write_worlds(console::Platform& platform, const Settings& settings,
                 const documents::FormatEntry& format) {
  strings::StringFile file;
  documents::RunBasics basics;
  basics.format = &format;
  basics.strings = &file;
  basics.seed = base_seed(platform, settings);
  basics.string_file = strings::locate_string_file(platform);
  if (!load_string_file(platform, file)) return documents::status_failed;
  // Every text would be the fallback: a file of something else, or emptied.
  if (file.entry_count() == 0) {
    report(platform, documents::no_entry_error(basics.string_file));
    return documents::status_failed;
  }
  basics.utf8 = documents::string_file_is_utf8(file);
  // Read before any output is begun: a bad choice writes nothing.
  documents::Choices choices;
  if (!settings.choices.empty()) {
    if (!read_choice_file(platform, settings.choices, choices, &basics.choices_identity))
      return documents::status_failed;
    basics.choices = &choices;
  }
  report(platform, documents::warn_of_bytes_not_utf8(basics));
  documents::MissingKeys missing;
  if (const int status = write_output(platform, settings, basics, missing); status != 0)
    return status;
  report(platform, documents::warn_of_missing_keys(basics, missing));
  return 0;
}

// What a command line that could be read asks for.
int run_settings(console::Platform& platform, const Settings& settings,
                 const documents::FormatEntry& format) {
  const std::string format_option = "--format=" + std::string(format.name);
  int status = 0;
  if (settings.help) {
    documents::put(platform.screen(), help_text());
  } else if (settings.version) {
    documents::put(platform.screen(), "culture-worlds " CULTURE_VERSION "\n");
  } else if (format.output == documents::Output::folder && settings.output.empty()) {
    report(platform, format_option + " writes " + std::string(format.writes) +
                         " into a folder; name it with --output=FOLDER");
    status = documents::status_usage;
  } else if (!format.reads_lists && !settings.lists.empty()) {
    report(platform,
           format_option + " writes " + std::string(format.writes) + " and reads no list");
    status = documents::status_usage;
  } else if (!format.reads_lists && !settings.choices.empty()) {
    report(platform,
           format_option + " writes " + std::string(format.writes) + " and takes no choices");
    status = documents::status_usage;
  } else if (format.reads_lists && settings.lists.empty() &&
             platform.standard_input_is_terminal()) {
    // Reading the terminal to its end would look like a hang.
    report(platform,
           "no world list named, and standard input is a terminal; name a list, or - to "
           "type one (see culture-worlds --help)");
    status = documents::status_usage;
  } else {
    status = write_worlds(platform, settings, format);
  }
  return status;
}

}  // namespace

int run_worlds(console::Platform& platform, int argc, const char* const* argv) {
  engine::Result<Settings> line = parse_command_line(argc, argv);
  int status = documents::status_usage;
  // The format is resolved here once, and its entry handed to every step.
  const documents::FormatEntry* format = line ? documents::find_format(line->format) : nullptr;
  if (format != nullptr)
    status = run_settings(platform, *line, *format);
  else
    report(platform, line ? "--format=" + line->format + ": no such format" : line.error());
  platform.screen().flush();
  return status;
}

}  // namespace worlds
