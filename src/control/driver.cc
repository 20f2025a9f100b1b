#include "control/driver.h"

#include <string>
#include <string_view>

#include "console/console.h"
#include "control/culture_run.h"
#include "control/option_diagnostics.h"
#include "control/options.h"
#include "control/seed.h"
#include "strings/keys.h"
#include "strings/line_sink.h"
#include "strings/load_diagnostics.h"

namespace control {
namespace {

constexpr const char* separator = strings::culture_separator;
constexpr int continue_key = 'y';

// The message on the screen comes first, and the diagnostics that say
// what was tried follow it on a terminal, before the wait.
void report_load_failure(const CultureRun& run) {
  console::write_line_crlf(run.platform.screen(),
                           std::string("\n") + strings::load_failure_message + "\n");
  run.platform.screen().flush();
  for (const std::string& line : strings::load_failure_lines(run.strings.load_record()))
    run.platform.write_error(line);
  console::wait_for_key(run.platform);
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
    PromptLines prompt(run.out);
    print_entry(run, strings::prompt_key.key);
  }
  return console::wait_for_key(run.platform) == continue_key;
}

void write_cultures(CultureRun& run) {
  print_line(run, separator);
  print_entry(run, strings::header_key.key);
  do write_batch(run);
  while (another_batch_wanted(run));
}

// Every byte reached the output, or its reader stopped taking them, as a
// reader that has what it wants does; otherwise standard error says so.
// report_name is null for the screen.
bool written_whole(console::Process& process, const console::OutputFile& output,
                   const char* report_name) {
  if (!output.failed() || output.reader_gone()) return true;
  process.write_error(output_not_written(report_name, output.failure_reason()));
  return false;
}

// The report file is closed first, as before, since a file system may
// tell of a lost write only at the close.
bool outputs_written(CultureRun& run) {
  bool report_written = true;
  if (run.settings.report_open) {
    run.settings.report_file->finish();
    report_written =
        written_whole(run.platform, *run.settings.report_file, run.report_name.c_str());
  }
  close_report_file(run.settings);
  run.platform.screen().flush();
  return written_whole(run.platform, run.platform.screen(), nullptr) && report_written;
}

}  // namespace

int run_culture(console::Platform& platform, int argc, const char* const* argv) {
  CultureRun run(platform);
  seed_dice(run, run_seed(platform, platform));
  const bool loaded = build_entry_table(run);
  if (!loaded)
    report_load_failure(run);
  else if (argc < 2 || parse_options(run, argc, argv) == 0)
    write_cultures(run);
  const bool written = outputs_written(run);
  return loaded && written && !run.report_not_created ? 0 : 1;
}

}  // namespace control
