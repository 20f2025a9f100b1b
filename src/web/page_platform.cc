#include "web/page_platform.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

#include "strings/locate.h"

namespace web {

std::int64_t BytesFile::read(char* buffer, std::size_t size) {
  std::size_t count = std::min(size, bytes_.size() - position_);
  std::memcpy(buffer, bytes_.data() + position_, count);
  position_ += count;
  return static_cast<std::int64_t>(count);
}

void ScreenText::write(const char* data, std::size_t size) {
  if (size > 0) bytes_.append(data, size);
}

std::string ScreenText::take() { return std::exchange(bytes_, {}); }

std::vector<std::string> PagePlatform::take_errors() { return std::exchange(errors_, {}); }

void PagePlatform::set_string_file(std::string bytes) {
  files_[strings::string_file_name] = std::move(bytes);
}

// Each file is told from the others by its place among the names.
console::OpenedInput PagePlatform::open_input(const char* name) {
  auto file = files_.find(name);
  if (file == files_.end()) return engine::Failure{std::string("No such file or directory")};
  auto number = static_cast<std::uint64_t>(std::distance(files_.begin(), file)) + 1;
  return std::unique_ptr<console::InputFile>(
      std::make_unique<BytesFile>(file->second, console::FileIdentity{true, 1, number}));
}

bool PagePlatform::name_exists(const char* name) { return files_.contains(name); }

}  // namespace web
