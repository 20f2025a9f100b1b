// The output channels of culture: the screen and the report file.
#ifndef CULTURE_CONTROL_OUTPUT_H_
#define CULTURE_CONTROL_OUTPUT_H_

#include <string_view>

#include "console/seams.h"
#include "control/run_settings.h"
#include "strings/line_sink.h"

namespace control {

// The channels of one run, under that run's settings, which they read anew
// at every line, over the terminal the run was handed.
class OutputChannels final : public strings::LineSink {
 public:
  OutputChannels(const RunSettings& settings, console::Terminal& terminal)
      : settings_(settings), terminal_(terminal) {}
  OutputChannels(const OutputChannels&) = delete;
  OutputChannels& operator=(const OutputChannels&) = delete;

  // Writes text and a line break to the screen unless the run is silent,
  // and the same bytes to the report file while one is open; every LF goes
  // out as CR LF.
  void print_line(const char* text) const override;

  // The same for a line whose bytes are ready, as PreparedLines makes
  // them: they go out unchanged, to the same channels under the same
  // settings.
  void print_prepared(std::string_view bytes) const override;

 private:
  friend class PromptLines;

  void show_prompt_line(std::string_view line) const;
  void show_prompt_bytes(std::string_view bytes) const;

  const RunSettings& settings_;
  console::Terminal& terminal_;
  bool printing_prompt_ = false;
};

// Closes the report file of settings, if one is open; nothing reaches it
// afterwards.
void close_report_file(RunSettings& settings);

// While one lives, the lines printed through its channels are the texts of
// a prompt: they are also shown on the terminal that the next wait reads
// from, when the screen output goes elsewhere (a file or a pipe), so that
// the user sees what the program waits for.  The screen and the report
// file get what they always get.
class PromptLines {
 public:
  explicit PromptLines(OutputChannels& out) : out_(out) { out_.printing_prompt_ = true; }
  ~PromptLines() { out_.printing_prompt_ = false; }
  PromptLines(const PromptLines&) = delete;
  PromptLines& operator=(const PromptLines&) = delete;

 private:
  OutputChannels& out_;
};

}  // namespace control

#endif  // CULTURE_CONTROL_OUTPUT_H_
