// The JSON format: one document, {"seed", "string_file", "worlds": [...]},
// one world to a line, written as the worlds come.
#ifndef CULTURE_WORLDS_JSON_FORMAT_H_
#define CULTURE_WORLDS_JSON_FORMAT_H_

#include "worlds/document.h"
#include "worlds/fragments.h"

namespace worlds {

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
};

}  // namespace worlds

#endif  // CULTURE_WORLDS_JSON_FORMAT_H_
