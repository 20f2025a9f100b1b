/*
 * Sends a line to up to three places: the screen unless the run is silent, the report file while
 * one is open, and the prompt's terminal while a PromptLines lives. Entries found in the string
 * file go out from bytes prepared beforehand. Other text is prepared once on the stack when it is
 * short, and converted separately for each channel when it is long.
 */
#include "strings/output.h"

#include <cstring>
#include <string_view>

#include "console/console.h"
#include "strings/prepared_lines.h"

namespace strings {
namespace {

// Short lines, such as the separator, are prepared on the stack and go out
// in one write per channel.
constexpr std::size_t short_line_bytes = 256;

void show_prompt_line(std::string_view line) {
  // Null when there is no separate terminal to show the prompt on.
  if (console::OutputFile* terminal = console::prompt_terminal())
    console::write_line_crlf(*terminal, line);
}

void show_prompt_bytes(std::string_view bytes) {
  if (console::OutputFile* terminal = console::prompt_terminal())
    terminal->write(bytes.data(), bytes.size());
}

}  // namespace

void OutputChannels::print_line(const char* text) const {
  std::string_view line(text, std::strlen(text));
  // The size is checked before preparing, so that the result fits the buffer; the separator, one
  // LF plus its line break, becomes CR LF twice, four bytes.
  if (PreparedLines::prepared_size(line) <= short_line_bytes) {
    char bytes[short_line_bytes];
    char* end = PreparedLines::prepare(line, bytes);
    print_prepared({bytes, static_cast<std::size_t>(end - bytes)});
    return;
  }
  if (!settings_.silent) console::write_line_crlf(console::screen(), line);
  if (settings_.report_open) console::write_line_crlf(*settings_.report_file, line);
  if (printing_prompt_) show_prompt_line(line);
}

void OutputChannels::print_prepared(std::string_view bytes) const {
  if (!settings_.silent) console::screen().write(bytes.data(), bytes.size());
  if (settings_.report_open) settings_.report_file->write(bytes.data(), bytes.size());
  if (printing_prompt_) show_prompt_bytes(bytes);
}

void print_entry(const OutputChannels& out, const StringFile& file, const char* key) {
  // The first callback gets the index of a matching entry, the second the text of the not-found
  // answer.
  file.look_up(
      key, [&](std::size_t i) { out.print_prepared(file.prepared_line(i)); },
      [&](const char* text) { out.print_line(text); });
}

void print_topic(const OutputChannels& out, const StringFile& file, const char* topic) {
  file.look_up_topic(
      topic, [&](std::size_t i) { out.print_prepared(file.prepared_line(i)); },
      [&](const char* text) { out.print_line(text); });
}

// Silence without a report file would hide everything.
void close_report_file(RunSettings& settings) {
  // The file and its flag change together, because the print methods use report_file whenever
  // report_open is set.
  settings.report_file.reset();
  settings.report_open = false;
  settings.silent = false;
}

}  // namespace strings
