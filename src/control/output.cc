/*
 * Sends each line to up to three places: the screen unless the run is silent, the report file
 * while one is open, and the prompt's terminal while a PromptLines lives. print_line turns short
 * text into ready bytes and hands them to print_prepared; longer text is converted as it is
 * written, to the same places.
 */
#include "control/output.h"

#include <cstring>
#include <string_view>

#include "strings/prepared_lines.h"

namespace control {
namespace {

// Short lines, such as the separator, are prepared on the stack and go out
// in one write per channel.
constexpr std::size_t short_line_bytes = 256;

}  // namespace

void OutputChannels::show_prompt_line(std::string_view line) const {
  if (console::OutputFile* terminal = terminal_.prompt_terminal())
    console::write_line_crlf(*terminal, line);
}

void OutputChannels::show_prompt_bytes(std::string_view bytes) const {
  if (console::OutputFile* terminal = terminal_.prompt_terminal())
    terminal->write(bytes.data(), bytes.size());
}

void OutputChannels::print_line(const char* text) const {
  // Twice a culture: prepared once.
  static constexpr std::string_view prepared_separator = "\r\n\r\n";
  static_assert(strings::culture_separator == std::string_view("\n"));
  // Compares addresses, not text: an equal string stored elsewhere takes the general path below
  // and gives the same two line breaks.
  if (text == strings::culture_separator) return print_prepared(prepared_separator);
  std::string_view line(text, std::strlen(text));
  // Measured first, because prepare writes into a buffer of fixed size.
  if (strings::PreparedLines::prepared_size(line) <= short_line_bytes) {
    char bytes[short_line_bytes];
    char* end = strings::PreparedLines::prepare(line, bytes);
    print_prepared({bytes, static_cast<std::size_t>(end - bytes)});
    return;
  }
  if (!settings_.silent) console::write_line_crlf(terminal_.screen(), line);
  if (settings_.report_open) console::write_line_crlf(*settings_.report_file, line);
  if (printing_prompt_) show_prompt_line(line);
}

void OutputChannels::print_prepared(std::string_view bytes) const {
  if (!settings_.silent) terminal_.screen().write(bytes.data(), bytes.size());
  if (settings_.report_open) settings_.report_file->write(bytes.data(), bytes.size());
  if (printing_prompt_) show_prompt_bytes(bytes);
}

// Silence without a report file would hide everything.
void close_report_file(RunSettings& settings) {
  // File and flag are cleared together, since the print methods dereference the file whenever
  // report_open is set.
  settings.report_file.reset();
  settings.report_open = false;
  settings.silent = false;
}

}  // namespace control
