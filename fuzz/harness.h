// Shared pieces of the fuzz targets: a fresh in-memory platform for every
// input, argument vectors cut from fuzz bytes, and the checks that any run
// must pass.
#ifndef CULTURE_FUZZ_HARNESS_H_
#define CULTURE_FUZZ_HARNESS_H_

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "control/driver.h"
#include "support/memory_platform.h"

namespace fuzz {

// A broken promise is a finding: abort so that libFuzzer keeps the input.
inline void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "broken: %s\n", what);
  std::abort();
}

// The pieces of bytes between the separators; n separators give n + 1
// pieces, empty ones included.
inline std::vector<std::string> split(std::string_view bytes, std::string_view separator) {
  std::vector<std::string> pieces;
  for (;;) {
    std::size_t at = bytes.find(separator);
    pieces.emplace_back(bytes.substr(0, at));
    if (at == std::string_view::npos) return pieces;
    bytes.remove_prefix(at + separator.size());
  }
}

// Every byte the program writes passes through the CR LF translation, and
// no text of a string file can hold a CR, so a CR only ever starts a CR LF
// and an LF only ever ends one.
inline bool line_ends_well_formed(const std::string& bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')) return false;
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) return false;
  }
  return true;
}

// An argument vector as main receives it: the program name, then the
// arguments, then a null pointer.
class Arguments {
 public:
  explicit Arguments(std::vector<std::string> arguments) : owned_(std::move(arguments)) {
    pointers_.push_back("culture");
    for (const std::string& argument : owned_) pointers_.push_back(argument.c_str());
    pointers_.push_back(nullptr);
  }
  int argc() const { return static_cast<int>(pointers_.size() - 1); }
  const char* const* argv() const { return pointers_.data(); }
  const std::vector<std::string>& list() const { return owned_; }

 private:
  std::vector<std::string> owned_;
  std::vector<const char*> pointers_;
};

// A fresh in-memory platform for one input, which goes with it so that
// leaks show.  Every run owns the rest of its state.
class Session {
 public:
  Session() = default;
  ~Session() = default;
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  console::MemoryPlatform platform;
};

}  // namespace fuzz

#endif  // CULTURE_FUZZ_HARNESS_H_
