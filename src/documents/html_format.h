// The HTML format: one self-contained page, with no script and no
// resource from elsewhere: a cover with the run's facts, an index table
// that links to each world, and a section per world with its culture as
// a table of labels and texts.  Printed, the worlds run on from page to
// page, none of them cut by a page break.
#ifndef CULTURE_DOCUMENTS_HTML_FORMAT_H_
#define CULTURE_DOCUMENTS_HTML_FORMAT_H_

#include <string>
#include <string_view>

#include "documents/document.h"
#include "documents/fragments.h"

namespace worlds {

// text as HTML character data or attribute value: the five markup
// characters as references, and every character that HTML does not allow
// in a document (controls other than tab and line feed, noncharacters), or
// any byte that begins no UTF-8 sequence when the text is not known to be
// UTF-8, as U+FFFD; the hidden movers of engine::is_hidden_mover that it
// allows, such as U+202E, as numeric character references.
std::string html_text(std::string_view text, bool known_utf8);

// The page's style sheet and the policy that allows it, and nothing else,
// by its SHA-256.
extern const char html_style[];
extern const char html_security_policy[];

class HtmlFormat : public DocumentFormat {
 public:
  explicit HtmlFormat(console::OutputFile& out) : out_(out) {}
  void begin(const DocumentInfo& info) override;
  bool has_contents() const override { return true; }
  void contents_entry(const World& world, std::size_t number) override;
  void world(const WorldRecord& record) override;
  void end() override;

 private:
  void end_contents();
  void culture_line(std::string_view line, console::OutputFile& out) const;

  console::OutputFile& out_;
  bool texts_utf8_ = true;
  bool contents_open_ = false;
  bool has_regions_ = false;
  FragmentCache aspects_;
};

}  // namespace worlds

#endif  // CULTURE_DOCUMENTS_HTML_FORMAT_H_
