#include "strings/output.h"

#include <cstring>
#include <string_view>

#include "console/console.h"
#include "strings/run_settings.h"

namespace strings {

void print_line(const char* text) {
  const RunSettings& settings = run_settings();
  std::string_view line(text, std::strlen(text));
  if (!settings.silent) console::write_line_crlf(console::screen(), line);
  if (settings.report_open) console::write_line_crlf(*settings.report_file, line);
}

// Silence without a report file would hide everything.
void close_report_file() {
  RunSettings& settings = run_settings_to_write();
  settings.report_file.reset();
  settings.report_open = false;
  settings.silent = false;
}

}  // namespace strings
