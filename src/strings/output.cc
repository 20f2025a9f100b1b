#include "strings/output.h"

#include <cstring>

namespace strings {
namespace {

bool silent = false;
std::unique_ptr<console::OutputFile> report_file;

}  // namespace

void print_line(const char* text) {
  std::string_view line(text, std::strlen(text));
  if (!silent) console::write_line_crlf(console::screen(), line);
  if (report_file) console::write_line_crlf(*report_file, line);
}

void output_open_report(std::unique_ptr<console::OutputFile> file) {
  output_close_report();
  report_file = std::move(file);
}

// Silence without a report file would hide everything.
void output_close_report() {
  report_file.reset();
  silent = false;
}

bool report_open() { return report_file != nullptr; }

void output_set_silent(bool value) { silent = value && report_open(); }

bool output_silent() { return silent; }

void output_reset() { output_close_report(); }

}  // namespace strings
