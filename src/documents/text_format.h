// The text format: the title and the run's facts once, then each world's
// heading line, a line for each of its facts ("Zone: A") and its culture
// laid out as culture prints one, with LF line ends.
#ifndef CULTURE_DOCUMENTS_TEXT_FORMAT_H_
#define CULTURE_DOCUMENTS_TEXT_FORMAT_H_

#include <vector>

#include "documents/document.h"
#include "documents/fragments.h"

namespace documents {

class TextFormat : public DocumentFormat {
 public:
  explicit TextFormat(console::OutputFile& out) : out_(out) {}
  void begin(const DocumentInfo& info) override;
  void world(const WorldRecord& record) override;
  void end() override {}

 private:
  console::OutputFile& out_;
  const std::vector<std::string>* columns_ = nullptr;
  std::vector<ColumnFact> facts_;
  FragmentCache aspects_;
};

}  // namespace documents

#endif  // CULTURE_DOCUMENTS_TEXT_FORMAT_H_
