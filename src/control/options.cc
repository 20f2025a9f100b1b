#include "control/options.h"

#include <cstring>
#include <optional>
#include <string>

#include "console/console.h"
#include "control/culture_run.h"
#include "control/option_diagnostics.h"
#include "engine/blanks.h"
#include "generation/profile.h"
#include "strings/keys.h"
#include "strings/output.h"

namespace control {
namespace {

struct Pass {
  CultureRun& run;
  bool silent_request = false;
  bool help_request = false;
  char help_topic[help_topic_length + 1] = {};
  // The argument after the one acted on, null after the last: a value given
  // there instead of attached is worth a diagnostic.
  const char* next = nullptr;
  bool long_option_told = false;
};

void tell(const std::optional<std::string>& line) {
  if (line) console::write_error(*line);
}

void report_cannot_create(CultureRun& run) {
  {
    strings::PromptLines prompt(run.out);
    print_entry(run, strings::report_failure_key.key);
    print_line(run, "\n\n");
    print_entry(run, strings::press_enter_key.key);
    print_line(run, "\n");
  }
  console::wait_for_line();
}

// A second -o closes the first report file, which keeps what it holds, so
// that the last -o wins like every other option.  The string file that was
// loaded is never emptied: naming it counts as a file that cannot be
// created.
void open_report(CultureRun& run, const char* name, const char* next) {
  strings::RunSettings& settings = run.settings;
  settings.report_file.reset();
  settings.report_open = false;
  console::OpenedOutput created = console::create_output(name, run.strings.identity());
  if (created) {
    settings.report_file = std::move(*created);
    settings.report_open = true;
  } else {
    console::write_error(report_not_created(name, next != nullptr, created.error()));
    report_cannot_create(run);
  }
}

void act_silent(const char*, Pass& pass) { pass.silent_request = true; }

void act_count(const char* value, Pass& pass) {
  tell(detached_count(value, pass.next));
  tell(count_out_of_range(value));
  pass.run.settings.cultures_per_batch = read_count(value);
}

void act_profile(const char* value, Pass& pass) {
  tell(detached_profile(value, pass.next));
  fix_world_profile(pass.run, value);
}

void act_report(const char* value, Pass& pass) { open_report(pass.run, value, pass.next); }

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

// Of the arguments ignored, only the first long option is told of, with
// where the help is.
void act_on(const char* argument, Pass& pass) {
  if (argument[0] != '-') return;
  if (!pass.long_option_told) {
    std::optional<std::string> line = long_option(argument);
    pass.long_option_told = line.has_value();
    tell(line);
  }
  for (const Option& option : option_table)
    if (argument[1] == option.letter) {
      option.action(argument + 2, pass);
      return;
    }
}

void print_help(CultureRun& run, const char* topic) {
  strings::print_topic(run.out, run.strings, topic);
  if (run.settings.report_open) return;
  {
    strings::PromptLines prompt(run.out);
    print_line(run, "\n");
    print_entry(run, strings::press_enter_key.key);
    print_line(run, "\n");
  }
  console::wait_for_line();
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
