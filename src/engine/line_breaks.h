// How a line of text goes out: every LF in it as CR LF, and CR LF after
// it, as the culture program writes every line to the screen and to a
// report file.  One rule for the writers that stream a line and for those
// that prepare its bytes ahead.
#ifndef CULTURE_ENGINE_LINE_BREAKS_H_
#define CULTURE_ENGINE_LINE_BREAKS_H_

#include <cstddef>
#include <cstring>
#include <string_view>

namespace engine {

inline constexpr std::string_view line_break = "\r\n";

// Hands put, in order, the pieces that make the line as it goes out:
// put(const char* bytes, std::size_t size).  It walks the text from one LF
// to the next with memchr, which looks at many bytes per step; most texts
// hold none.
template <typename Put>
void put_line(std::string_view text, Put put) {
  const char* rest = text.data();
  const char* end = rest + text.size();
  while (rest != end) {
    const void* found = std::memchr(rest, '\n', static_cast<std::size_t>(end - rest));
    const char* lf = found != nullptr ? static_cast<const char*>(found) : end;
    put(rest, static_cast<std::size_t>(lf - rest));
    if (lf == end) break;
    put(line_break.data(), line_break.size());
    rest = lf + 1;
  }
  put(line_break.data(), line_break.size());
}

}  // namespace engine

#endif  // CULTURE_ENGINE_LINE_BREAKS_H_
