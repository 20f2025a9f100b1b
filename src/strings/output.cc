#include "strings/output.h"

#include <cstring>
#include <string_view>

#include "console/console.h"
#include "strings/prepared_lines.h"
#include "strings/run_settings.h"

namespace strings {
namespace {

// Short lines, such as the separator, are prepared on the stack and go out
// in one write per channel.
constexpr std::size_t short_line_bytes = 256;

bool printing_prompt = false;

void show_prompt_line(std::string_view line) {
  if (console::OutputFile* terminal = console::prompt_terminal())
    console::write_line_crlf(*terminal, line);
}

void show_prompt_bytes(std::string_view bytes) {
  if (console::OutputFile* terminal = console::prompt_terminal())
    terminal->write(bytes.data(), bytes.size());
}

}  // namespace

void print_line(const char* text) {
  std::string_view line(text, std::strlen(text));
  if (PreparedLines::prepared_size(line) <= short_line_bytes) {
    char bytes[short_line_bytes];
    char* end = PreparedLines::prepare(line, bytes);
    print_prepared({bytes, static_cast<std::size_t>(end - bytes)});
    return;
  }
  const RunSettings& settings = run_settings();
  if (!settings.silent) console::write_line_crlf(console::screen(), line);
  if (settings.report_open) console::write_line_crlf(*settings.report_file, line);
  if (printing_prompt) show_prompt_line(line);
}

void print_prepared(std::string_view bytes) {
  const RunSettings& settings = run_settings();
  if (!settings.silent) console::screen().write(bytes.data(), bytes.size());
  if (settings.report_open) settings.report_file->write(bytes.data(), bytes.size());
  if (printing_prompt) show_prompt_bytes(bytes);
}

PromptLines::PromptLines() { printing_prompt = true; }

PromptLines::~PromptLines() { printing_prompt = false; }

// Silence without a report file would hide everything.
void close_report_file() {
  RunSettings& settings = run_settings_to_write();
  settings.report_file.reset();
  settings.report_open = false;
  settings.silent = false;
}

}  // namespace strings
