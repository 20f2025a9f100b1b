#include "control/driver.h"

#include <string>
#include <string_view>

#include "console/console.h"
#include "control/culture_run.h"
#include "control/options.h"
#include "control/seed.h"
#include "strings/keys.h"
#include "strings/load_diagnostics.h"
#include "strings/output.h"

namespace control {
namespace {

constexpr const char* separator = strings::culture_separator;
constexpr int continue_key = 'y';

// The message on the screen comes first, and the diagnostics that say
// what was tried follow it on a terminal, before the wait.
void report_load_failure(const CultureRun& run) {
  console::write_line_crlf(console::screen(),
                           std::string("\n") + strings::load_failure_message + "\n");
  console::flush_screen();
  for (const std::string& line : strings::load_failure_lines(run.strings.load_record()))
    console::write_error(line);
  console::wait_for_key();
}

// Rolling writes nothing, so the culture is rolled before its layout.
void write_culture(CultureRun& run) {
  roll_aspects(run);
  strings::lay_out_culture([&](const char* line) { print_line(run, line); },
                           [&] { print_aspects(run); });
}

void write_batch(CultureRun& run) {
  const std::int16_t cultures = run.settings.cultures_per_batch;
  for (std::int16_t counter = 0; counter < cultures; ++counter) write_culture(run);
}

// With a report file exactly one batch is written and no key is read.
bool another_batch_wanted(CultureRun& run) {
  if (run.settings.report_open) return false;
  {
    strings::PromptLines prompt(run.out);
    print_entry(run, strings::prompt_key.key);
  }
  return console::wait_for_key() == continue_key;
}

void write_cultures(CultureRun& run) {
  print_line(run, separator);
  print_entry(run, strings::header_key.key);
  do write_batch(run);
  while (another_batch_wanted(run));
}

}  // namespace

int run_culture(int argc, const char* const* argv) {
  CultureRun run;
  seed_dice(run, run_seed());
  if (!build_entry_table(run))
    report_load_failure(run);
  else if (argc < 2 || parse_options(run, argc, argv) == 0)
    write_cultures(run);
  strings::close_report_file(run.settings);
  console::flush_screen();
  return 0;
}

}  // namespace control
