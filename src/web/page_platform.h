// The console layer of the page: the string file, the lists and the
// screen live in memory, and nothing else exists, so the engine runs in a
// browser without any file system, terminal or clock of its own.
#ifndef CULTURE_WEB_PAGE_PLATFORM_H_
#define CULTURE_WEB_PAGE_PLATFORM_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/seams.h"
#include "documents/fragments.h"
#include "strings/line_sink.h"

namespace web {

// Bytes read as a file on disk is read.
class BytesFile final : public console::InputFile {
 public:
  BytesFile(std::string bytes, console::FileIdentity identity)
      : bytes_(std::move(bytes)), identity_(identity) {}

  bool seek_end() override {
    position_ = bytes_.size();
    return true;
  }
  std::int64_t tell() override { return static_cast<std::int64_t>(position_); }
  bool seek_start() override {
    position_ = 0;
    return true;
  }
  std::int64_t read(char* buffer, std::size_t size) override;
  bool close() override { return true; }
  console::FileIdentity identity() override { return identity_; }

 private:
  std::string bytes_;
  console::FileIdentity identity_;
  std::size_t position_ = 0;
};

// What the page serves of a platform: a screen, whose bytes it keeps for
// the page to show.  It implements no seam of the console: it has no
// files (the page hands the engine the bytes of its string file and lists
// itself), no waits, no clock and no environment, and each diagnostic
// comes back with the value that says it.
class PagePlatform final {
 public:
  // The bytes printed since the last take, which empties them.
  std::string take_screen() { return std::exchange(screen_bytes_, {}); }
  // What the engine prints goes onto the screen.
  const strings::LineSink& lines() const { return lines_; }

 private:
  std::string screen_bytes_;
  documents::StringOutput screen_{screen_bytes_};
  strings::FileLines lines_{screen_};
};

}  // namespace web

#endif  // CULTURE_WEB_PAGE_PLATFORM_H_
