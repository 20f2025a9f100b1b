/*
 * Serves one string file from memory, by its fixed name, and hands over the collected error lines.
 */
#include "web/page_platform.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "strings/locate.h"

namespace web {

std::int64_t BytesFile::read(char* buffer, std::size_t size) {
  // position_ never passes the size, so the subtraction cannot wrap; with 4 bytes left, a request
  // for 10 gives 4.
  std::size_t count = std::min(size, bytes_.size() - position_);
  std::memcpy(buffer, bytes_.data() + position_, count);
  position_ += count;
  return static_cast<std::int64_t>(count);
}

std::vector<std::string> PagePlatform::take_errors() { return std::exchange(errors_, {}); }

void PagePlatform::set_string_file(std::string bytes) { string_file_ = std::move(bytes); }

console::OpenedInput PagePlatform::open_input(const char* name) {
  if (!name_exists(name)) return engine::Failure{std::string("No such file or directory")};
  // The file gets its own copy of the bytes, so a later set_string_file does not disturb one
  // already open.
  return std::unique_ptr<console::InputFile>(
      std::make_unique<BytesFile>(*string_file_, console::FileIdentity{true, 1, 1}));
}

bool PagePlatform::name_exists(const char* name) {
  // Until set_string_file has been called, even the string file's own name does not exist.
  return string_file_ && name == std::string_view(strings::string_file_name);
}

}  // namespace web
