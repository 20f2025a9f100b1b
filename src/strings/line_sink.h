// Where the lines of a run go: the entries' texts and the program's own
// lines, each handed to a sink that the program owns, which decides where
// the bytes go (culture's channels, the page's screen).
#ifndef CULTURE_STRINGS_LINE_SINK_H_
#define CULTURE_STRINGS_LINE_SINK_H_

#include <string_view>

#include "console/seams.h"
#include "strings/entries.h"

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

class LineSink {
 public:
  // Takes text and a line break, every LF going out as CR LF.
  virtual void print_line(const char* text) const = 0;
  // Takes a line whose bytes are ready, as PreparedLines makes them, to go
  // out unchanged.
  virtual void print_prepared(std::string_view bytes) const = 0;

 protected:
  ~LineSink() = default;
};

// Lines into one file, as culture's screen channel writes them when no
// report file is open.
class FileLines final : public LineSink {
 public:
  explicit FileLines(console::OutputFile& out) : out_(out) {}
  void print_line(const char* text) const override { console::write_line_crlf(out_, text); }
  void print_prepared(std::string_view bytes) const override {
    out_.write(bytes.data(), bytes.size());
  }

 private:
  console::OutputFile& out_;
};

// Prints the text of every entry of file whose key is exactly key, in file
// order, or the not-found answer (StringFile::look_up).
void print_entry(const LineSink& out, const StringFile& file, const char* key);

// Prints every entry whose key agrees with topic in its first two
// characters, or the not-found answer when none does.
void print_topic(const LineSink& out, const StringFile& file, const char* topic);

}  // namespace strings

#endif  // CULTURE_STRINGS_LINE_SINK_H_
