// Arbitrary argument vectors: the input is cut at every zero byte into
// arguments of any number, bytes and length.  After the option pass the
// Run settings, the world profile, the waits and the report file must be
// what the options asked for.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "control/options.h"
#include "control/run_settings.h"
#include "generation/profile.h"
#include "harness.h"
#include "strings/entries.h"

namespace {

constexpr char help_file[] =
    ":zz3:MISSING\r\n:zz4:NO REPORT\r\n:zz5:ENTER\r\n:hp:HELP\r\n:h:H\r\n:ha:HA\r\n";
constexpr char uncreatable_name[] = "bad";

// What the options ask for, read from the arguments by their plain rules.
struct Wanted {
  std::int16_t count = 1;
  bool fixed = false;
  unsigned char profile[10] = {};
  bool silent = false;
  bool help = false;
  std::size_t failed_reports = 0;
  std::string report;  // the last -o that succeeded, if it was the last -o
  bool report_open = false;
};

Wanted wanted_by(const std::vector<std::string>& arguments) {
  Wanted w;
  for (const std::string& argument : arguments) {
    const char* a = argument.c_str();
    if (a[0] != '-') continue;
    const char* value = a[1] == '\0' ? "" : a + 2;
    switch (a[1]) {
      case 's':
        w.silent = true;
        break;
      case 'n':
        w.count = control::read_count(value);
        break;
      case 'u': {
        w.fixed = true;
        std::size_t length = std::min<std::size_t>(std::strlen(value), 9);
        std::memcpy(w.profile, value, length);
        if (length < 9) w.profile[length] = 0;
        break;
      }
      case 'o':
        w.report_open = *value != '\0' && std::strcmp(value, uncreatable_name) != 0;
        if (w.report_open)
          w.report = value;
        else
          ++w.failed_reports;
        break;
      case 'h':
        w.help = true;
        break;
      default:
        break;
    }
  }
  w.silent = w.silent && w.report_open;
  return w;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  fuzz::Arguments arguments(fuzz::split(bytes, std::string(1, '\0')));
  fuzz::Session session;
  console::MemoryPlatform& platform = session.platform;
  platform.files[strings::string_file_name] = help_file;
  platform.uncreatable = {uncreatable_name};
  control::CultureRun run(platform);
  fuzz::require(control::build_entry_table(run), "the fixture loads");

  std::int16_t result = control::parse_options(run, arguments.argc(), arguments.argv());
  Wanted w = wanted_by(arguments.list());

  fuzz::require(result == (w.help ? 1 : 0), "result");
  const control::RunSettings& settings = run.settings;
  fuzz::require(settings.cultures_per_batch == w.count, "cultures per batch");
  fuzz::require(settings.profile_fixed == w.fixed, "profile fixed");
  for (int position = 1; position <= 10; ++position)
    fuzz::require(run.profile.at(position) == w.profile[position - 1], "profile byte");
  fuzz::require(settings.report_open == w.report_open, "report open");
  fuzz::require(settings.silent == w.silent, "silent");

  std::size_t waits = w.failed_reports + (w.help && !w.report_open ? 1 : 0);
  fuzz::require(platform.waits.size() == waits, "number of waits");
  for (const auto& wait : platform.waits) fuzz::require(!wait.for_key, "only line waits");
  fuzz::require(fuzz::line_ends_well_formed(platform.screen_bytes), "screen line ends");
  if (w.report_open) {
    // Only a help listing reaches the report file during the pass.
    const std::string& report = platform.written[w.report];
    fuzz::require(w.help ? !report.empty() : report.empty(), "report during the pass");
    if (!w.silent) {
      const std::string& screen = platform.screen_bytes;
      fuzz::require(screen.size() >= report.size() &&
                        screen.compare(screen.size() - report.size(), report.size(), report) == 0,
                    "report matches the end of the screen");
    }
  }
  return 0;
}
