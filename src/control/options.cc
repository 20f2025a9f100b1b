#include "control/options.h"

#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "control/culture_run.h"
#include "control/option_diagnostics.h"
#include "engine/blanks.h"
#include "generation/profile.h"
#include "strings/keys.h"
#include "strings/line_sink.h"

namespace control {
namespace {

// The kinds of note on standard error about arguments, each told for the
// first argument of its kind only, so that thousands of arguments cannot
// flood the terminal.
enum class Note {
  detached_count,
  count_out_of_range,
  count_without_digits,
  detached_profile,
  long_option,
  upper_case_option,
  unknown_option,
  plain_word,
  kinds,
};

struct Pass {
  CultureRun& run;
  bool silent_request = false;
  bool help_request = false;
  char help_topic[help_topic_length + 1] = {};
  // The argument after the one acted on, null after the last: a value given
  // there instead of attached is worth a diagnostic.
  const char* next = nullptr;
  // The argument that a note has told is a value given apart, which needs
  // no note of its own.
  const char* told_apart = nullptr;
  bool told[static_cast<int>(Note::kinds)] = {};
};

// True when there was a line to tell, whether or not its kind was told
// before.
bool tell(Pass& pass, Note kind, const std::optional<std::string>& line) {
  if (!line) return false;
  bool& told = pass.told[static_cast<int>(kind)];
  if (!told) pass.run.platform.write_error(*line);
  told = true;
  return true;
}

void report_cannot_create(CultureRun& run) {
  {
    PromptLines prompt(run.out);
    print_entry(run, strings::report_failure_key.key);
    print_line(run, "\n\n");
    print_entry(run, strings::press_enter_key.key);
    print_line(run, "\n");
  }
  console::wait_for_line(run.platform);
}

// A second -o closes the first report file, which keeps what it holds, so
// that the last -o wins like every other option.  The string file that was
// loaded is never emptied: naming it counts as a file that cannot be
// created.
void open_report(CultureRun& run, const char* name, const char* next) {
  RunSettings& settings = run.settings;
  settings.report_file.reset();
  settings.report_open = false;
  console::OpenedOutput created = run.platform.create_output(name, run.strings.identity());
  if (created) {
    settings.report_file = std::move(*created);
    settings.report_open = true;
    run.report_name = name;
  } else {
    run.platform.write_error(report_not_created(name, next != nullptr, created.error()));
    run.report_not_created = true;
    report_cannot_create(run);
  }
}

void act_silent(const char*, Pass& pass) { pass.silent_request = true; }

void act_count(const char* value, Pass& pass) {
  if (tell(pass, Note::detached_count, detached_count(value, pass.next)))
    pass.told_apart = pass.next;
  tell(pass, Note::count_without_digits, count_without_digits(value, pass.next));
  tell(pass, Note::count_out_of_range, count_out_of_range(value));
  pass.run.settings.cultures_per_batch = read_count(value);
}

void act_profile(const char* value, Pass& pass) {
  if (tell(pass, Note::detached_profile, detached_profile(value, pass.next)))
    pass.told_apart = pass.next;
  fix_world_profile(pass.run, value);
}

// An empty name before a word that is no option is told as a name given
// apart.
void act_report(const char* value, Pass& pass) {
  if (*value == '\0' && pass.next != nullptr && pass.next[0] != '-') pass.told_apart = pass.next;
  open_report(pass.run, value, pass.next);
}

void act_help(const char* value, Pass& pass) {
  pass.help_request = true;
  if (*value == '\0') value = strings::default_help_topic;
  std::size_t length = strnlen(value, help_topic_length);
  std::memcpy(pass.help_topic, value, length);
  pass.help_topic[length] = '\0';
}

struct Option {
  char letter;
  void (*action)(const char* value, Pass& pass);
};

constexpr Option option_table[] = {
    {'s', act_silent}, {'n', act_count}, {'u', act_profile}, {'o', act_report}, {'h', act_help},
};

constexpr bool table_has_the_option_letters() {
  std::string_view letters(option_letters);
  if (letters.size() != std::size(option_table)) return false;
  for (std::size_t i = 0; i < letters.size(); ++i)
    if (option_table[i].letter != letters[i]) return false;
  return true;
}
static_assert(table_has_the_option_letters(), "option_letters lists the table's letters in order");

// A skipped argument is told of, but for the value that a note has just
// told was given apart, and "--", which ends nothing here but is no
// mistake either.
void skip(const char* argument, Pass& pass) {
  if (argument == pass.told_apart) return;
  tell(pass, Note::plain_word, plain_word(argument));
  tell(pass, Note::long_option, long_option(argument));
  tell(pass, Note::upper_case_option, upper_case_option(argument));
  tell(pass, Note::unknown_option, unknown_option(argument));
}

void act_on(const char* argument, Pass& pass) {
  if (argument[0] == '-')
    for (const Option& option : option_table)
      if (argument[1] == option.letter) {
        option.action(argument + 2, pass);
        return;
      }
  skip(argument, pass);
}

void print_help(CultureRun& run, const char* topic) {
  strings::print_topic(run.out, run.strings, topic);
  if (run.settings.report_open) return;
  {
    PromptLines prompt(run.out);
    print_line(run, "\n");
    print_entry(run, strings::press_enter_key.key);
    print_line(run, "\n");
  }
  console::wait_for_line(run.platform);
}

}  // namespace

std::int16_t parse_options(CultureRun& run, int argc, const char* const* argv) {
  Pass pass{run};
  for (int i = 1; i < argc; ++i) {
    pass.next = i + 1 < argc ? argv[i + 1] : nullptr;
    act_on(argv[i], pass);
  }
  run.settings.silent = pass.silent_request && run.settings.report_open;
  if (pass.help_request) print_help(run, pass.help_topic);
  return pass.help_request ? 1 : 0;
}

void fix_world_profile(CultureRun& run, const char* value) {
  generation::fix_profile(run.profile, value);
  run.settings.profile_fixed = true;
}

std::int16_t read_count(const char* text) {
  while (engine::is_space(*text)) ++text;
  bool negative = *text == '-';
  if (*text == '-' || *text == '+') ++text;
  std::uint16_t count = 0;
  for (; *text >= '0' && *text <= '9'; ++text)
    count = static_cast<std::uint16_t>(count * 10u + static_cast<unsigned>(*text - '0'));
  if (negative) count = static_cast<std::uint16_t>(0u - count);
  return static_cast<std::int16_t>(count);
}

}  // namespace control
