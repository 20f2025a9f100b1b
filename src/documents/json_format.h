// The JSON format: one document, {"title", "seed", "string_file",
// "command", "selection" when the run selected, "worlds": [...]}, one
// world to a line, written as the worlds come.
#ifndef CULTURE_DOCUMENTS_JSON_FORMAT_H_
#define CULTURE_DOCUMENTS_JSON_FORMAT_H_

#include <string>

#include "documents/document.h"
#include "documents/fragments.h"

namespace documents {

class JsonFormat : public DocumentFormat {
 public:
  explicit JsonFormat(console::OutputFile& out) : out_(out) {}
  void begin(const DocumentInfo& info) override;
  void world(const WorldRecord& record) override;
  void end() override;

 private:
  void put_string(std::string_view text, bool known_utf8);
  void put_number(unsigned value);

  console::OutputFile& out_;
  bool texts_utf8_ = true;
  bool any_world_ = false;
  FragmentCache aspects_;
  std::string world_line_;  // kept, so that its memory serves every world
};

}  // namespace documents

#endif  // CULTURE_DOCUMENTS_JSON_FORMAT_H_
