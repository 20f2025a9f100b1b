// Loading a file of CR LF lines into memory.  Knows nothing of entries.
#ifndef CULTURE_STRINGS_TEXT_FILE_H_
#define CULTURE_STRINGS_TEXT_FILE_H_

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/seams.h"
#include "engine/result.h"

namespace strings {

// Files longer than this are refused: nothing that large can reasonably be
// a string file, and memory stays bounded by the file size.
constexpr std::int64_t max_text_file_bytes = std::int64_t{1024} * 1024;

// The image of a loaded file and its lines.  Every line is a zero-terminated
// piece of the image; the slot after the last line holds a null pointer.
struct LineTable {
  std::unique_ptr<char[]> image;
  std::int64_t length = 0;
  std::vector<char*> lines;
  // The file the image was read from, however it was named.
  console::FileIdentity identity;
  // Offset of the first byte after the last line end; the bytes from there
  // to length belong to no line.
  std::int64_t lines_end = 0;
};

// The steps of load_text_lines that can fail.
enum LoadFailure : int {
  load_cannot_open = -1,
  load_cannot_seek_end = -2,
  load_cannot_tell = -3,
  load_cannot_seek_start = -4,
  load_cannot_allocate = -5,
  load_cannot_read = -6,
  load_cannot_close = -7,
  load_too_large = -8,  // over max_text_file_bytes
};

// Why a file gave no lines: the step that failed, and the system's own
// words for it; empty when it gave none.
struct LoadError {
  LoadFailure step = load_cannot_open;
  std::string reason;
};

// Reads the whole named file through files and splits it at every CR,
// skipping the byte after it.  Returns the number of lines, or why there
// are none.  Bytes after the last CR belong to no line.
engine::Result<int, LoadError> load_text_lines(console::Files& files, const char* file_name,
                                               LineTable& table);

// The halves of load_text_lines, for culture-check, which looks at the
// bytes as read before they are split.  read_text_image reads the whole
// file into table.image; after a failure the image is gone, but length
// holds the file's length if it was told.  copy_text_image takes bytes
// already read, with the same limit.  split_text_lines then splits the
// image in place and returns the number of lines.
engine::Result<void, LoadError> read_text_image(console::Files& files, const char* file_name,
                                                LineTable& table);
engine::Result<void, LoadError> copy_text_image(std::string_view bytes, LineTable& table);
int split_text_lines(LineTable& table);

}  // namespace strings

#endif  // CULTURE_STRINGS_TEXT_FILE_H_
