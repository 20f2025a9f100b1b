#include "check/command_line.h"

#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "engine/shown.h"
#include "findings/report.h"
#include "findings/string_check.h"
#include "strings/locate.h"

namespace check {
namespace {

constexpr char usage[] = "usage: culture-check [FILE]";

// The default file is named by the same search that culture makes, so the
// help shows the places of this system in the order they are tried.
std::string help(console::Files& files) {
  std::string out = std::string(usage) +
                    "\n"
                    "Reports what in a culture string file the program would refuse, miss,\n"
                    "drop or cut, one line each: FILE:LINE:COLUMN: error: or warning:.\n"
                    "Without FILE it checks the file that culture would load, the first of\n"
                    "these that exists:\n"
                    "  " +
                    strings::string_file_name + "\n";
  for (const std::string& candidate : files.installed_file_candidates(strings::string_file_name))
    out += "  " + candidate + "\n";
  return out +
         "Options: -h, --help  this text; --version  the version; -- ends the options.\n"
         "Exit status: 0 without errors, 1 with errors, 2 when the file cannot be\n"
         "read or the command line is wrong.  See culture-check(6).\n";
}

void write(console::OutputFile& out, std::string_view text) { out.write(text.data(), text.size()); }

// A wrong command line: one line on standard error, and exit status 2.
int refuse(console::Process& process, const std::string& why) {
  process.write_error("culture-check: " + engine::escaped(why) + " (" + usage +
                      "; culture-check --help)");
  return 2;
}

}  // namespace

int run_check(console::Platform& platform, int argc, const char* const* argv) {
  std::vector<std::string_view> arguments(argv + 1, argv + argc);
  // "--" ends the options, so that a file whose name starts with "-" can
  // be checked.
  const bool options_ended = !arguments.empty() && arguments.front() == "--";
  if (options_ended) arguments.erase(arguments.begin());
  const std::string_view first = arguments.empty() ? "" : arguments.front();
  const bool option = !options_ended && first.starts_with('-');
  int status = 0;
  if (arguments.size() == 1 && option && (first == "--help" || first == "-h")) {
    write(platform.screen(), help(platform));
  } else if (arguments.size() == 1 && option && first == "--version") {
    write(platform.screen(), "culture-check " CULTURE_VERSION "\n");
  } else if (arguments.size() > 1) {
    status = refuse(platform, "one file at a time");
  } else if (option) {
    status = refuse(platform, "unknown option " + std::string(first));
  } else {
    // Without a file, the one that culture would load; every finding and
    // the summary name it.
    const std::string name =
        arguments.empty() ? strings::locate_string_file(platform) : std::string(first);
    findings::CheckResult result = findings::check_string_file(platform, name.c_str());
    write(platform.screen(), findings::format_check(name, result));
    status = findings::check_exit_status(result);
  }
  platform.screen().flush();
  if (platform.screen().failed()) {
    platform.write_error("culture-check: cannot write standard output: " +
                         platform.screen().failure_reason());
    return 2;
  }
  return status;
}

}  // namespace check
