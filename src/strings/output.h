// The output channels: the screen and the report file.
#ifndef CULTURE_STRINGS_OUTPUT_H_
#define CULTURE_STRINGS_OUTPUT_H_

#include <string_view>

#include "strings/entries.h"
#include "strings/run_settings.h"

namespace strings {

// The text that opens and closes every culture: one line feed, which with
// the line break of its own output line makes two.
inline constexpr char culture_separator[] = "\n";

// The layout of one culture, which culture-worlds shares with culture:
// line(culture_separator), then aspects() for the lines of every aspect in
// table order, then line(culture_separator) again.
template <typename Line, typename Aspects>
void lay_out_culture(Line line, Aspects aspects) {
  line(culture_separator);
  aspects();
  line(culture_separator);
}

// The channels of one run, under that run's settings, which they read anew
// at every line.
class OutputChannels {
 public:
  explicit OutputChannels(const RunSettings& settings) : settings_(settings) {}
  OutputChannels(const OutputChannels&) = delete;
  OutputChannels& operator=(const OutputChannels&) = delete;

  // Writes text and a line break to the screen unless the run is silent,
  // and the same bytes to the report file while one is open; every LF goes
  // out as CR LF.
  void print_line(const char* text) const;

  // The same for a line whose bytes are ready, as PreparedLines makes
  // them: they go out unchanged, to the same channels under the same
  // settings.
  void print_prepared(std::string_view bytes) const;

 private:
  friend class PromptLines;

  const RunSettings& settings_;
  bool printing_prompt_ = false;
};

// Prints the text of every entry of file whose key is exactly key, in file
// order, or the not-found answer (StringFile::look_up).
void print_entry(const OutputChannels& out, const StringFile& file, const char* key);

// Prints every entry whose key agrees with topic in its first two
// characters, or the not-found answer when none does.
void print_topic(const OutputChannels& out, const StringFile& file, const char* topic);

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

}  // namespace strings

#endif  // CULTURE_STRINGS_OUTPUT_H_
