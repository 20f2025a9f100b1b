// The Markdown format (CommonMark): the title as the level-one heading and
// the run's facts as a list, then a level-two heading per world, then
// each line of its culture as a paragraph of its own, escaped so that what
// a reader sees is the text of the string file.
#ifndef CULTURE_DOCUMENTS_MARKDOWN_FORMAT_H_
#define CULTURE_DOCUMENTS_MARKDOWN_FORMAT_H_

#include <string>
#include <string_view>

#include "documents/document.h"
#include "documents/fragments.h"

namespace worlds {

// One line of text as CommonMark inline content that renders as exactly
// that text: markup characters backslash-escaped, blanks at either end
// written as character references (a paragraph would drop them), and bytes
// that begin no UTF-8 sequence as U+FFFD unless the text is known to be
// UTF-8.
std::string markdown_line(std::string_view line, bool known_utf8);

// A line of text from outside the string file (a title, a fact of the
// run, a world's heading or columns) as markdown_line writes it, once
// engine::escaped has made visible what could act on a terminal or move
// the text around it, as the diagnostics show it.
std::string markdown_outside_line(std::string_view line);

class MarkdownFormat : public DocumentFormat {
 public:
  explicit MarkdownFormat(console::OutputFile& out) : out_(out) {}
  void begin(const DocumentInfo& info) override;
  void world(const WorldRecord& record) override;
  void end() override {}

 private:
  console::OutputFile& out_;
  bool texts_utf8_ = true;
  bool any_world_ = false;
  FragmentCache aspects_;
};

}  // namespace worlds

#endif  // CULTURE_DOCUMENTS_MARKDOWN_FORMAT_H_
