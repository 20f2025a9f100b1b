// The text format: the title and the run's facts once, then each world's
// heading line and its culture laid out as culture prints one, with LF
// line ends.
#ifndef CULTURE_DOCUMENTS_TEXT_FORMAT_H_
#define CULTURE_DOCUMENTS_TEXT_FORMAT_H_

#include "documents/document.h"
#include "documents/fragments.h"

namespace worlds {

class TextFormat : public DocumentFormat {
 public:
  explicit TextFormat(console::OutputFile& out) : out_(out) {}
  void begin(const DocumentInfo& info) override;
  void world(const WorldRecord& record) override;
  void end() override {}

 private:
  console::OutputFile& out_;
  FragmentCache aspects_;
};

}  // namespace worlds

#endif  // CULTURE_DOCUMENTS_TEXT_FORMAT_H_
