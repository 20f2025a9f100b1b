#include "check/command_line.h"

#include <string>
#include <string_view>

#include "check/report.h"
#include "check/string_check.h"
#include "console/console.h"
#include "strings/locate.h"

namespace check {
namespace {

constexpr char usage[] = "usage: culture-check [FILE]";
constexpr char help[] =
    "usage: culture-check [FILE]\n"
    "Reports what in a culture string file, by default culture.str in the\n"
    "current folder, the program would refuse, miss, drop or cut.\n"
    "Exit status: 0 without errors, 1 with errors, 2 when the file cannot be\n"
    "read or the command line is wrong.  See culture-check(1).\n";

void write(console::OutputFile& out, std::string_view text) { out.write(text.data(), text.size()); }

}  // namespace

int run_check(int argc, const char* const* argv) {
  std::string_view first = argc >= 2 ? argv[1] : "";
  int status = 0;
  if (argc == 2 && first == "--help") {
    write(console::screen(), help);
  } else if (argc == 2 && first == "--version") {
    write(console::screen(), "culture-check " CULTURE_VERSION "\n");
  } else if (argc > 2 || first.starts_with('-')) {
    console::write_error(usage);
    status = 2;
  } else {
    // Without an argument, the file that culture would load; every finding
    // and the summary name it.
    const std::string name = argc == 2 ? argv[1] : strings::locate_string_file();
    CheckResult result = check_string_file(name.c_str());
    write(console::screen(), format_check(name, result));
    status = check_exit_status(result);
  }
  console::flush_screen();
  return status;
}

}  // namespace check
