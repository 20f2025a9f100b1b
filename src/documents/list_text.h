// What the bytes of a list say about it being a text list at all, found as
// they are first read, a block at a time: a file in another encoding, with
// NUL bytes, with old Mac line ends or with a line too long to be a world
// is named for what it is, and reading it stops as soon as that is plain.
#ifndef CULTURE_DOCUMENTS_LIST_TEXT_H_
#define CULTURE_DOCUMENTS_LIST_TEXT_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "documents/world_list.h"

namespace documents {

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

// A 64-bit digest of a whole list, the same whatever blocks its bytes come
// in.  The bytes are taken eight at a time, each word mixed in by one
// multiplication, so that a list read several times costs little more
// than reading it.
class Digest {
 public:
  void add(std::string_view bytes);
  // The digest of every byte added so far; more may follow.
  std::uint64_t value() const;

 private:
  void take_byte(char c);

  std::uint64_t state_ = 0x9e3779b97f4a7c15u;
  std::uint64_t word_ = 0;  // the bytes of the word not yet whole
  std::uint64_t count_ = 0;
};

// 64-bit FNV-1a of a row's bytes, for the repeat filter, whose rows of a
// long list it spreads over the filter's bits a little more evenly than
// chance would.
std::uint64_t digest_of(std::string_view bytes);

}  // namespace documents

#endif  // CULTURE_DOCUMENTS_LIST_TEXT_H_
