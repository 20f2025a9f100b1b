// Whole runs in process: one input holds a string file, the arguments and
// the keys, in that order, separated by two 0xFF bytes; the arguments are
// cut at every zero byte.  Any run must end with status 1 exactly when
// its string file did not load or a report file was not created, leave
// nothing open, write well-formed line ends, and give its report file the same
// bytes as the screen.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "control/driver.h"
#include "control/options.h"
#include "harness.h"
#include "strings/entries.h"

namespace {

constexpr char section_separator[] = "\xff\xff";
constexpr char uncreatable_name[] = "bad";
// Enough to reach every path; more would only make an input slow.
constexpr std::int16_t most_cultures = 4;
constexpr std::size_t most_keys = 16;

// A count above the cap is replaced, so that no input writes thousands of
// cultures; every other argument reaches the program as it came.
std::vector<std::string> bounded(std::vector<std::string> arguments) {
  for (std::string& argument : arguments)
    if (argument.rfind("-n", 0) == 0 && control::read_count(argument.c_str() + 2) > most_cultures)
      argument = "-n" + std::to_string(most_cultures);
  return arguments;
}

bool loadable(const std::string& file) {
  return file.find('\r') != std::string::npos &&
         static_cast<std::int64_t>(file.size()) <= strings::max_text_file_bytes;
}

// A report file asked for that cannot be created: no name, the one the
// platform refuses, or the string file itself.
bool report_refused(const std::vector<std::string>& arguments) {
  for (const std::string& argument : arguments)
    if (argument.rfind("-o", 0) == 0) {
      const std::string name = argument.substr(2);
      if (name.empty() || name == uncreatable_name || name == strings::string_file_name)
        return true;
    }
  return false;
}

// The last -o decides which report file is open at the end of the pass.
const std::string* last_report(const std::vector<std::string>& arguments) {
  const std::string* last = nullptr;
  for (const std::string& argument : arguments)
    if (argument.rfind("-o", 0) == 0) last = &argument;
  if (last == nullptr || last->size() == 2 || last->substr(2) == uncreatable_name) return nullptr;
  return last;
}

bool has_option(const std::vector<std::string>& arguments, char letter) {
  for (const std::string& argument : arguments)
    if (argument.size() >= 2 && argument[0] == '-' && argument[1] == letter) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> sections = fuzz::split(bytes, section_separator);
  std::string file = sections[0];
  std::vector<std::string> arguments;
  if (sections.size() > 1 && !sections[1].empty())
    arguments = bounded(fuzz::split(sections[1], std::string(1, '\0')));
  std::string keys = sections.size() > 2 ? sections[2].substr(0, most_keys) : "";

  fuzz::Session session;
  console::MemoryPlatform& platform = session.platform;
  platform.files[strings::string_file_name] = file;
  platform.uncreatable = {uncreatable_name};
  platform.input = keys;
  platform.clock = static_cast<std::int64_t>(size) * 7919;
  fuzz::Arguments argv(arguments);

  // The memory platform's writes never fail, so the run fails only for
  // its string file or a report file not created.
  const int status = control::run_culture(platform, argv.argc(), argv.argv());
  const bool failed = !loadable(file) || (arguments.size() > 0 && report_refused(arguments));
  fuzz::require(status == (failed ? 1 : 0), "exit status");
  // The run owns its report file and its string file: neither outlives it.
  fuzz::require(platform.open_files == 0, "file left open");
  fuzz::require(fuzz::line_ends_well_formed(platform.screen_bytes), "screen line ends");
  if (!loadable(file)) {
    fuzz::require(platform.screen_bytes == "\r\nError: Cannot load CULTURE.STR text file!\r\n\r\n",
                  "load failure message");
    fuzz::require(platform.waits.size() == 1 && platform.waits[0].for_key, "one key wait");
    fuzz::require(platform.written.empty(), "no report file without a string file");
    return 0;
  }
  fuzz::require(platform.waits.size() <= keys.size() + 1 + arguments.size(), "waits are bounded");
  const std::string* report = last_report(arguments);
  if (report != nullptr && !has_option(arguments, 's')) {
    const std::string& written = platform.written[report->substr(2)];
    const std::string& screen = platform.screen_bytes;
    fuzz::require(fuzz::line_ends_well_formed(written), "report line ends");
    fuzz::require(screen.size() >= written.size() &&
                      screen.compare(screen.size() - written.size(), written.size(), written) == 0,
                  "report matches the end of the screen");
  }
  return 0;
}
