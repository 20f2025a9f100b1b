// The HTML format: one self-contained page, with no script and no
// resource from elsewhere: a cover with the run's facts, an index table
// that links to each world, and a section per world with its facts and
// its culture as a table of labels and texts.  Printed, the worlds run on from page to
// page, none of them cut by a page break, two columns to a page; each
// region's map, and each subsector's, stands before its worlds.
#ifndef CULTURE_DOCUMENTS_HTML_FORMAT_H_
#define CULTURE_DOCUMENTS_HTML_FORMAT_H_

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "documents/document.h"
#include "documents/fragments.h"
#include "documents/hex_map.h"

namespace documents {

// text as HTML character data or attribute value: the five markup
// characters as references, and every character that HTML does not allow
// in a document (controls other than tab and line feed, noncharacters), or
// any byte that begins no UTF-8 sequence when the text is not known to be
// UTF-8, as U+FFFD; the hidden movers of engine::is_hidden_mover that it
// allows, such as U+202E, as numeric character references.
std::string html_text(std::string_view text, bool known_utf8);

// The page's style sheet: html_style, then the rule that heads each
// printed page with the title.
extern const char html_style[];
std::string html_style_sheet(std::string_view title);
// The policy that allows the style sheet sheet, and nothing else, by its
// SHA-256.
std::string html_security_policy(std::string_view sheet);

class HtmlFormat : public DocumentFormat {
 public:
  explicit HtmlFormat(console::OutputFile& out) : out_(out) {}
  void begin(const DocumentInfo& info) override;
  bool has_contents() const override { return true; }
  void contents_entry(const World& world, std::size_t number) override;
  void world(const WorldRecord& record) override;
  void end() override;
  bool by_subsector() const override { return true; }

 private:
  void end_contents();
  // mark, HTML already, ends the line's text.
  void culture_line(std::string_view line, console::OutputFile& out,
                    std::string_view mark = {}) const;

  console::OutputFile& out_;
  bool texts_utf8_ = true;
  bool contents_open_ = false;
  bool has_regions_ = false;
  const std::vector<std::string>* columns_ = nullptr;
  std::vector<ColumnFact> facts_;
  FragmentCache aspects_;

  // The maps: each region's before its worlds, and each subsector's when
  // the region spans more than one.
  void place(const World& world);
  void begin_region(std::string_view region);
  void begin_subsector(char letter);
  void put_map(std::span<const MapWorld> worlds, const MapFrame& frame, const std::string& title);
  void open_worlds();
  void close_worlds();
  std::string part_name(char letter) const;

  std::optional<MapAtlas> atlas_;
  std::string title_;
  bool any_world_ = false;
  std::string region_;
  std::vector<MapWorld> region_worlds_;
  bool split_ = false;  // the region's worlds lie in more than one subsector
  char subsector_ = 0;
  bool worlds_open_ = false;
  std::size_t maps_ = 0;
};

}  // namespace documents

#endif  // CULTURE_DOCUMENTS_HTML_FORMAT_H_
