// The console layer of the page: the string file and the screen live in
// memory, and nothing else exists, so the engine runs in a browser without
// any file system, terminal or clock of its own.
#ifndef CULTURE_WEB_PAGE_PLATFORM_H_
#define CULTURE_WEB_PAGE_PLATFORM_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/console.h"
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

// There are no files: the page hands the engine the bytes of its string
// file and lists itself.  What the engine prints to the screen is kept as
// one string of bytes.  Every wait answers at once with no key, and
// standard error is kept as lines for the page to show.
class PagePlatform final : public console::Platform {
 public:
  // The bytes printed since the last take, which empties them.
  std::string take_screen() { return std::exchange(screen_bytes_, {}); }
  // The diagnostic lines written since the last take, which empties them.
  std::vector<std::string> take_errors();

  console::OutputFile& screen() override { return screen_; }
  // What the engine prints goes onto the screen.
  const strings::LineSink& lines() const { return lines_; }
  int wait_for_key() override { return -1; }
  void wait_for_line() override {}
  std::int64_t clock_seconds() override { return 0; }
  console::OpenedInput open_input(const char*) override {
    return engine::Failure{std::string(no_files)};
  }
  console::OpenedOutput create_output(const char*, const console::FileIdentity&) override {
    return none();
  }
  bool name_exists(const char*) override { return false; }
  bool is_directory(const char*) override { return false; }
  std::vector<std::string> installed_file_candidates(const char*) override { return {}; }
  std::optional<std::string> environment(const char*) override { return std::nullopt; }
  void write_error(std::string_view line) override { errors_.emplace_back(line); }
  console::OpenedInput open_standard_input() override {
    return engine::Failure{std::string(no_files)};
  }
  console::OpenedOutput create_new_output(const char*) override { return none(); }
  console::FileChange replace_file(const char*, const char*) override { return none(); }
  console::FileChange remove_file(const char*) override { return none(); }
  bool standard_input_is_terminal() override { return false; }
  console::Replacement begin_replacement(const char*) override {
    return engine::Failure{
        console::ReplaceFailure{console::ReplaceProblem::no_new_file, no_files, 0}};
  }
  console::FileIdentity standard_input_identity() override { return {}; }
  console::Replacement begin_own_replacement(const char* name) override {
    return begin_replacement(name);
  }
  console::OpenedInput open_own_input(const char* name) override { return open_input(name); }
  console::OpenedInput open_readable(const char* name) override { return open_input(name); }
  console::OpenedSpool create_spool() override { return engine::Failure{std::string(no_files)}; }

 private:
  // Why the page opens no file, standard input included, and makes,
  // replaces or removes none.
  static constexpr char no_files[] = "the page writes no files";
  static engine::Failure<console::OutputFailure> none() {
    return engine::Failure{console::OutputFailure{false, no_files}};
  }
  std::string screen_bytes_;
  documents::StringOutput screen_{screen_bytes_};
  strings::FileLines lines_{screen_};
  std::vector<std::string> errors_;
};

}  // namespace web

#endif  // CULTURE_WEB_PAGE_PLATFORM_H_
