// What the bytes of a list say about it being a text list at all, found as
// they are first read, a block at a time: a file in another encoding, with
// NUL bytes, with old Mac line ends or with a line too long to be a world
// is named for what it is, and reading it stops as soon as that is plain.
#ifndef CULTURE_WORLDS_LIST_TEXT_H_
#define CULTURE_WORLDS_LIST_TEXT_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "worlds/world_list.h"

namespace worlds {

// "UTF-16 (little-endian, with a byte-order mark)" and the like, for the
// first bytes of a file in UTF-16 or UTF-32; empty for any other.  Without
// a mark, the zero bytes that ASCII text has in these encodings tell them.
std::string wide_encoding(std::string_view first_bytes);

class TextCheck {
 public:
  // Takes the next bytes of the list; false once it is plainly no text
  // list, after which nothing more need be read.
  bool take(std::string_view bytes);
  // What is wrong with the bytes taken, or a problem with an empty message.
  ListProblem finish() const;

 private:
  bool stopped() const { return nul_line_ != 0 || long_line_ != 0; }
  // False once the byte shows that this is no text list.
  bool take_byte(char c);

  std::string head_;  // the first four bytes
  std::size_t line_ = 1;
  std::size_t line_bytes_ = 0;
  std::size_t nul_line_ = 0;
  std::size_t long_line_ = 0;
  bool saw_lf_ = false;
  bool after_cr_ = false;
  bool cr_inside_ = false;  // a CR followed by something else than LF
};

// 64-bit FNV-1a of bytes, continuing from digest; the same whatever blocks
// the bytes come in.
inline constexpr std::uint64_t digest_start = 0xcbf29ce484222325u;
std::uint64_t digest_of(std::string_view bytes, std::uint64_t digest = digest_start);

}  // namespace worlds

#endif  // CULTURE_WORLDS_LIST_TEXT_H_
