#include "control/driver.h"

#include <string>
#include <string_view>

#include "console/console.h"
#include "control/options.h"
#include "control/seed.h"
#include "generation/aspects.h"
#include "generation/dice.h"
#include "generation/profile.h"
#include "strings/entries.h"
#include "strings/keys.h"
#include "strings/load_diagnostics.h"
#include "strings/output.h"
#include "strings/run_settings.h"

namespace control {
namespace {

constexpr const char* separator = strings::culture_separator;
constexpr int continue_key = 'y';
// Written straight to the screen, with a line break after it: without a
// string file there are no entries to print.
constexpr std::string_view load_failure_message = "\nError: Cannot load CULTURE.STR text file!\n";

// The message on the screen comes first, and the diagnostics that say
// what was tried follow it on a terminal, before the wait.
void report_load_failure() {
  console::write_line_crlf(console::screen(), load_failure_message);
  console::flush_screen();
  for (const std::string& line : strings::load_failure_lines(strings::string_file_load()))
    console::write_error(line);
  console::wait_for_key();
}

void write_culture() {
  strings::print_line(separator);
  if (!strings::run_settings().profile_fixed) generation::generate_profile();
  generation::roll_aspects();
  generation::print_aspects();
  strings::print_line(separator);
}

void write_batch() {
  const std::int16_t cultures = strings::run_settings().cultures_per_batch;
  for (std::int16_t counter = 0; counter < cultures; ++counter) write_culture();
}

// With a report file exactly one batch is written and no key is read.
bool another_batch_wanted() {
  if (strings::run_settings().report_open) return false;
  {
    strings::PromptLines prompt;
    strings::print_entry(strings::prompt_key.key);
  }
  return console::wait_for_key() == continue_key;
}

void write_cultures() {
  strings::print_line(separator);
  strings::print_entry(strings::header_key.key);
  do write_batch();
  while (another_batch_wanted());
}

}  // namespace

int run_culture(int argc, const char* const* argv) {
  generation::seed_dice(run_seed());
  if (!strings::build_entry_table())
    report_load_failure();
  else if (argc < 2 || parse_options(argc, argv) == 0)
    write_cultures();
  strings::close_report_file();
  console::flush_screen();
  return 0;
}

}  // namespace control
