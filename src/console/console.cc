#include "console/console.h"

#include "engine/line_breaks.h"

namespace console {
namespace {

// The screen, and the terminal that shows the prompts when the screen
// output goes elsewhere, are flushed before every wait so that the prompt
// is visible.
void flush_before_wait(Terminal& terminal) {
  terminal.screen().flush();
  if (OutputFile* prompts = terminal.prompt_terminal()) prompts->flush();
}

}  // namespace

int wait_for_key(Terminal& terminal) {
  flush_before_wait(terminal);
  return terminal.wait_for_key();
}

void wait_for_line(Terminal& terminal) {
  flush_before_wait(terminal);
  terminal.wait_for_line();
}

void write_line_crlf(OutputFile& out, std::string_view text) {
  // Each piece from put_line becomes one write on out. The closing break is added even after a
  // final LF, so "\n" goes out as two CR LF pairs.
  engine::put_line(text, [&out](const char* bytes, std::size_t size) { out.write(bytes, size); });
}

engine::Result<std::string, ShortRead> read_at_most(InputFile& file, std::size_t most) {
  std::string bytes;
  char block[16 * 1024];
  for (;;) {
    const std::int64_t got = file.read(block, sizeof block);
    if (got < 0) return engine::Failure{ShortRead::failed};
    if (got == 0) return bytes;
    bytes.append(block, static_cast<std::size_t>(got));
    if (bytes.size() > most) return engine::Failure{ShortRead::too_long};
  }
}

}  // namespace console
