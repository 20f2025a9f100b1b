#include "strings/text_file.h"

#include <cstring>
#include <new>

#include "console/seams.h"

namespace strings {
namespace {

// The image keeps this many spare bytes after the data, so that the byte
// skipped after a CR at the very end still lies inside it.
constexpr std::int64_t spare_bytes = 512;

// The step that failed, in the file's own words.
engine::Failure<LoadError> failed(LoadFailure step, const console::InputFile& file) {
  return {{step, file.failure_reason()}};
}

// A zeroed image of length bytes and the spare ones, or nothing when there
// is no memory for it.
bool make_image(std::int64_t length, LineTable& table) {
  table.length = length;
  auto size = static_cast<std::size_t>(length + spare_bytes);
  table.image.reset(new (std::nothrow) char[size]);
  if (!table.image) return false;
  // Only the spare bytes are cleared: the bytes read fill the rest.
  std::memset(table.image.get() + length, 0, static_cast<std::size_t>(spare_bytes));
  return true;
}

engine::Result<void, LoadError> read_image(console::InputFile& file, LineTable& table) {
  if (!file.seek_end()) return failed(load_cannot_seek_end, file);
  std::int64_t length = file.tell();
  if (length < 0) return failed(load_cannot_tell, file);
  if (!file.seek_start()) return failed(load_cannot_seek_start, file);
  table.length = length;
  if (length > max_text_file_bytes) return failed(load_too_large, file);
  if (!make_image(length, table)) return failed(load_cannot_allocate, file);
  // A file that shrank since its length was taken is not read in part, as
  // a read that falls short fails the load.
  if (file.read(table.image.get(), static_cast<std::size_t>(length)) != length)
    return failed(load_cannot_read, file);
  return {};
}

}  // namespace

namespace {

// The next CR at or after p and before end, or null: memchr looks at many
// bytes per step, and the string file is walked twice (bench/README.md).
char* next_cr(char* p, const char* end) {
  return static_cast<char*>(std::memchr(p, '\r', static_cast<std::size_t>(end - p)));
}

}  // namespace

// Both loops stop at end.  Going on to the byte at end as well would split
// alike, so no test can tell the two bounds apart: that byte is a spare
// zero, never a CR, and a CR just before it already takes p past it.
int split_text_lines(LineTable& table) {
  char* start = table.image.get();
  char* end = start + table.length;
  std::size_t count = 0;
  for (char* p = start; p < end; p += 2) {
    p = next_cr(p, end);
    if (p == nullptr) break;
    ++count;
  }
  table.lines.assign(count + 1, nullptr);
  table.lines[0] = start;
  std::size_t line = 0;
  for (char* p = start; p < end;) {
    p = next_cr(p, end);
    if (p == nullptr) break;
    *p = '\0';
    p += 2;
    table.lines[++line] = p;
  }
  table.lines_end = table.lines[line] - start;
  table.lines[line] = nullptr;
  return static_cast<int>(line);
}

engine::Result<void, LoadError> read_text_image(console::Files& files, const char* file_name,
                                                LineTable& table) {
  table = LineTable{};
  console::OpenedInput opened = files.open_input(file_name);
  if (!opened) return engine::Failure{LoadError{load_cannot_open, opened.error()}};
  console::InputFile& file = **opened;
  table.identity = file.identity();
  engine::Result<void, LoadError> read = read_image(file, table);
  if (read && !file.close()) read = failed(load_cannot_close, file);
  if (!read) table.image.reset();
  return read;
}

engine::Result<void, LoadError> copy_text_image(std::string_view bytes, LineTable& table) {
  table = LineTable{};
  table.length = static_cast<std::int64_t>(bytes.size());
  if (table.length > max_text_file_bytes) return engine::Failure{LoadError{load_too_large, {}}};
  if (!make_image(table.length, table)) return engine::Failure{LoadError{load_cannot_allocate, {}}};
  if (!bytes.empty()) std::memcpy(table.image.get(), bytes.data(), bytes.size());
  return {};
}

engine::Result<int, LoadError> load_text_lines(console::Files& files, const char* file_name,
                                               LineTable& table) {
  engine::Result<void, LoadError> read = read_text_image(files, file_name, table);
  if (!read) {
    table = LineTable{};
    return engine::Failure{read.error()};
  }
  return split_text_lines(table);
}

}  // namespace strings
