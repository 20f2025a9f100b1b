// What a format writes for an aspect depends on the aspect's key alone,
// as the texts of a key are the same for every world, so each fragment is
// made once and then copied: the escaping is done once per key, not once
// per world.  A string file has a few hundred keys at most, so the memory
// stays bounded whatever the length of the lists.
#ifndef CULTURE_DOCUMENTS_FRAGMENTS_H_
#define CULTURE_DOCUMENTS_FRAGMENTS_H_

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "console/seams.h"
#include "documents/world_culture.h"

namespace documents {

// Output into a string, for making fragments with the code that writes
// the document.
class StringOutput : public console::OutputFile {
 public:
  explicit StringOutput(std::string& target) : target_(target) {}
  void write(const char* data, std::size_t size) override {
    if (size > 0) target_.append(data, size);
  }
  void flush() override {}

 private:
  std::string& target_;
};

class FragmentCache {
 public:
  // The fragment of aspect, made by make(aspect, out) the first time.
  template <typename Make>
  std::string_view of(const AspectTexts& aspect, Make make) {
    std::optional<std::string>& kept =
        fragments_[aspect.chosen ? 1 : 0][aspect.index][static_cast<std::size_t>(aspect.value)];
    if (!kept) {
      kept.emplace();
      StringOutput out(*kept);
      make(aspect, out);
    }
    return *kept;
  }

 private:
  // Rolled, then chosen: a chosen aspect is marked as such.
  std::array<std::array<std::array<std::optional<std::string>, value_limit>, strings::aspect_count>,
             2>
      fragments_;
};

}  // namespace documents

#endif  // CULTURE_DOCUMENTS_FRAGMENTS_H_
