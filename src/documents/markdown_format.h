// The Markdown format (CommonMark): the title as the level-one heading and
// the run's facts as a list, then a level-two heading per world, its
// facts as a list ("- Zone: A"), then each line of its culture as a
// paragraph of its own, escaped so that what a reader sees is the text of
// the string file.
#ifndef CULTURE_DOCUMENTS_MARKDOWN_FORMAT_H_
#define CULTURE_DOCUMENTS_MARKDOWN_FORMAT_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "documents/document.h"
#include "documents/fragments.h"
#include "documents/hex_map.h"

namespace documents {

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

// What ends the first paragraph of an aspect that a referee chose: the
// chosen mark in emphasis.
std::string markdown_chosen_mark();

class MarkdownFormat : public DocumentFormat {
 public:
  explicit MarkdownFormat(console::OutputFile& out) : out_(out) {}
  void begin(const DocumentInfo& info) override;
  void world(const WorldRecord& record) override;
  void end() override { link_maps(); }
  // With a side stem, each region's map beside the document, linked after
  // the facts.
  bool has_contents() const override { return atlas_.has_value(); }
  void contents_entry(const World& world, std::size_t number) override;
  std::vector<SideFile> side_files() const override;

 private:
  console::OutputFile& out_;
  bool texts_utf8_ = true;
  bool any_world_ = false;
  const std::vector<std::string>* columns_ = nullptr;
  std::vector<ColumnFact> facts_;
  FragmentCache aspects_;

  void link_maps();
  std::optional<MapAtlas> atlas_;
  std::string side_stem_;
  std::string title_;
  bool maps_linked_ = false;
};

}  // namespace documents

#endif  // CULTURE_DOCUMENTS_MARKDOWN_FORMAT_H_
