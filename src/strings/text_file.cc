#include "strings/text_file.h"

#include <cstring>
#include <new>

#include "console/console.h"

namespace strings {
namespace {

// The image keeps this many spare bytes after the data, so that the byte
// skipped after a CR at the very end still lies inside it.
constexpr std::int64_t spare_bytes = 512;

int read_image(console::InputFile& file, LineTable& table) {
  if (!file.seek_end()) return load_cannot_seek_end;
  std::int64_t length = file.tell();
  if (length < 0) return load_cannot_tell;
  if (!file.seek_start()) return load_cannot_seek_start;
  table.length = length;
  if (length > max_text_file_bytes) return load_too_large;
  auto size = static_cast<std::size_t>(length + spare_bytes);
  table.image.reset(new (std::nothrow) char[size]);
  if (!table.image) return load_cannot_allocate;
  // Only the spare bytes are cleared: the read fills the rest, and a read
  // that falls short fails the load.
  std::memset(table.image.get() + length, 0, static_cast<std::size_t>(spare_bytes));
  // A file that shrank since its length was taken is not read in part.
  if (file.read(table.image.get(), static_cast<std::size_t>(length)) != length)
    return load_cannot_read;
  return 0;
}

}  // namespace

namespace {

// The next CR at or after p and before end, or null.  memchr looks at
// many bytes per step; the string file is walked twice, and byte by byte
// that was most of what the program does before its first line.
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

int read_text_image(const char* file_name, LineTable& table) {
  table = LineTable{};
  std::unique_ptr<console::InputFile> file = console::open_input(file_name);
  if (!file) return load_cannot_open;
  table.identity = file->identity();
  int failure = read_image(*file, table);
  if (failure == 0 && !file->close()) failure = load_cannot_close;
  if (failure != 0) table.image.reset();
  return failure;
}

int load_text_lines(const char* file_name, LineTable& table) {
  int failure = read_text_image(file_name, table);
  if (failure != 0) {
    table = LineTable{};
    return failure;
  }
  return split_text_lines(table);
}

}  // namespace strings
