/*
 * Runs the encoding guess, the text check and the digests over small tables of bytes. One concern
 * runs through them: bytes reach the code in blocks of whatever size, so the result must not
 * depend on where the blocks are cut. TextCheck and Digest are therefore fed the same bytes in
 * several ways and must answer alike. Both carry state from call to call, so every case starts a
 * fresh object.
 */
#include "documents/list_text.h"

#include <gtest/gtest.h>

#include <string>

#include "documents/list_lines.h"

namespace documents {
namespace {

using namespace std::string_literals;

// The s suffix keeps the zero bytes inside each literal; a plain literal would end at the first
// one. The first row also begins with the UTF-16 mark ff fe, so UTF-32 has to win there. Four zero
// bytes, or a lone letter, name no encoding.
TEST(WideEncodingTest, MarksAndZeroBytes) {
  struct Case {
    std::string first_bytes;
    std::string encoding;
  } cases[] = {
      {"\xff\xfe\0\0"s, "UTF-32 (little-endian, with a byte-order mark)"},
      {"\0\0\xfe\xff"s, "UTF-32 (big-endian, with a byte-order mark)"},
      {"\xff\xfeN\0"s, "UTF-16 (little-endian, with a byte-order mark)"},
      {"\xfe\xff\0N"s, "UTF-16 (big-endian, with a byte-order mark)"},
      {"N\0\0\0"s, "UTF-32 (little-endian)"},
      {"\0\0\0N"s, "UTF-32 (big-endian)"},
      {"N\0a\0"s, "UTF-16 (little-endian)"},
      {"\0N\0a"s, "UTF-16 (big-endian)"},
      {"N\0"s, "UTF-16 (little-endian)"},
      {"\xef\xbb\xbfN"s, ""},
      {"Name"s, ""},
      {"\0\0\0\0"s, ""},
      {"N"s, ""},
      {""s, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(wide_encoding(c.first_bytes), c.encoding) << testing::PrintToString(c.first_bytes);
}

// "LINE: MESSAGE" of the bytes, given in blocks of the size until the
// check asks for no more; and whether it still asked for more at the end.
std::string checked(const std::string& bytes, std::size_t block, bool& wanted_more) {
  TextCheck check;
  wanted_more = true;
  // A false from take ends the loop, as it ends the reading of a real list; substr shortens the
  // last block to what is left.
  for (std::size_t at = 0; at < bytes.size() && wanted_more; at += block)
    wanted_more = check.take(std::string_view(bytes).substr(at, block));
  ListProblem problem = check.finish();
  return problem.message.empty() ? "" : std::to_string(problem.line) + ": " + problem.message;
}

// A CR at the very end is no finding, since only a byte after it shows that it stands without an
// LF. CR-only line ends win over a line that is too long, because without any LF the whole list
// counts as one line. The UTF-16 row has to win over its own NUL: in one-byte blocks the check
// stops after "N\0", and those two bytes must be enough to name the encoding.
TEST(TextCheckTest, FindingsWhateverTheBlocks) {
  // Three bytes beyond the limit are allowed for a UTF-8 mark, so four is the least excess that is
  // refused.
  const std::string long_line(longest_list_line + 4, 'a');
  const std::string cr_only =
      "0: the line ends are CR only (as old Mac OS wrote them); save the "
      "list with LF or CR LF line ends";
  struct Case {
    std::string bytes;
    std::string finding;
    bool stops;  // before the end
  } cases[] = {
      {"A788899-C Regina\nB000000-0 Other\n", "", false},
      {"A788899-C Regina\r\nB000000-0 Other\r\n", "", false},
      {"A788899-C Regina\r", "", false},
      {"UWP\tName\rA788899-C\tRegina\r", cr_only, false},
      {"UWP\tName\r" + long_line, cr_only, true},
      {"A788899-C Regina\n\nB0\0x\n"s, "3: the line holds a NUL byte: this is no text list", true},
      {"x\n" + long_line + "\n", "2: the line is longer than 65536 bytes", true},
      {"x\n" + std::string(longest_list_line, 'a') + "\r\n", "", false},
      {"N\0a\0\n\0"s,
       "0: the list is UTF-16 (little-endian) text; save it as UTF-8 (or ASCII) text", true},
  };
  for (const Case& c : cases) {
    // Blocks of three split the four bytes kept for the encoding over two calls; blocks of 65536
    // take the short rows whole and cut the long lines.
    for (std::size_t block : {std::size_t{1}, std::size_t{3}, std::size_t{64} * 1024}) {
      bool wanted_more = true;
      EXPECT_EQ(checked(c.bytes, block, wanted_more), c.finding)
          << testing::PrintToString(c.bytes) << " in blocks of " << block;
      // A larger block can hold both the offending byte and the end of the text, so stopping early
      // is asked only of one-byte blocks.
      if (block == 1) {
        EXPECT_EQ(wanted_more, !c.stops) << testing::PrintToString(c.bytes);
      }
    }
  }
}

// Split anywhere, words and their unfinished ends included, the bytes
// give the digest they give whole; one byte more, less or changed gives
// another.
TEST(DigestTest, SameWhateverTheBlocks) {
  // 33 bytes: four whole words and one byte over.
  const std::string bytes = "A788899-C Regina\nB000000-0 Other\n";
  Digest one;
  one.add(bytes);
  const std::uint64_t whole = one.value();
  auto digest = [](const std::string& text) {
    Digest d;
    d.add(text);
    return d.value();
  };
  // Equal cuts give empty pieces, which must change nothing. With cuts at 3 and 20, the second
  // piece first fills the open word with 5 bytes, then takes one whole word and leaves 4 bytes for
  // the third piece to complete.
  for (std::size_t first = 0; first <= bytes.size(); ++first) {
    for (std::size_t second = first; second <= bytes.size(); ++second) {
      Digest parts;
      parts.add(bytes.substr(0, first));
      parts.add(bytes.substr(first, second - first));
      parts.add(bytes.substr(second));
      EXPECT_EQ(parts.value(), whole) << first << " " << second;
    }
  }
  std::string changed = bytes;
  changed[20] = 'x';
  // The added NUL leaves the unfinished word's value as it was, so only the byte count, 34 instead
  // of 33, tells the two apart.
  for (const std::string& other : {bytes.substr(1), bytes + '\0', changed})
    EXPECT_NE(digest(other), whole) << other;
  EXPECT_NE(Digest{}.value(), digest(std::string(1, '\0')));
}

// A row's digest is FNV-1a's.
TEST(DigestTest, RowDigest) {
  EXPECT_EQ(digest_of(""), 0xcbf29ce484222325u);
  EXPECT_EQ(digest_of("a"), 0xaf63dc4c8601ec8cu);
}

}  // namespace
}  // namespace documents
