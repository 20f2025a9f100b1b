/*
 * Pins down how the first bytes of a list are judged: the encoding named for them, the finding
 * that TextCheck reports, and the digest. The byte-wise checks are repeated with the input cut in
 * several ways, as a finding or digest must not depend on where one block ends and the next
 * begins.
 */
#include "worlds/list_text.h"

#include <gtest/gtest.h>

#include <string>

#include "worlds/list_lines.h"

namespace worlds {
namespace {

using namespace std::string_literals;

// The UTF-32 little-endian mark begins with the two bytes of the UTF-16 one, so the first case
// fails if the shorter mark is tried first. Four zero bytes fit no encoding and must give an empty
// name. The s suffix keeps the NUL bytes, at which a plain literal would end.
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
  // substr clips the last block, so a size that does not divide the input still hands over each
  // byte once.
  for (std::size_t at = 0; at < bytes.size() && wanted_more; at += block)
    wanted_more = check.take(std::string_view(bytes).substr(at, block));
  ListProblem problem = check.finish();
  return problem.message.empty() ? "" : std::to_string(problem.line) + ": " + problem.message;
}

TEST(TextCheckTest, FindingsWhateverTheBlocks) {
  // Four bytes over the limit is too long; a later case has exactly the limit before CR LF and
  // must pass, so the CR does not count against it.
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
    for (std::size_t block : {std::size_t{1}, std::size_t{3}, std::size_t{64} * 1024}) {
      bool wanted_more = true;
      EXPECT_EQ(checked(c.bytes, block, wanted_more), c.finding)
          << testing::PrintToString(c.bytes) << " in blocks of " << block;
      if (block == 1) {
        // Single bytes show whether take stops before the input ends; the larger blocks check the
        // finding alone.
        EXPECT_EQ(wanted_more, !c.stops) << testing::PrintToString(c.bytes);
      }
    }
  }
}

TEST(DigestTest, SameWhateverTheBlocks) {
  const std::string bytes = "A788899-C Regina\nB000000-0 Other\n";
  std::uint64_t whole = digest_of(bytes);
  // Ten bytes, then the rest with the first digest passed on, must equal one call over the whole.
  std::uint64_t parts = digest_of(bytes.substr(10), digest_of(bytes.substr(0, 10)));
  EXPECT_EQ(parts, whole);
  EXPECT_NE(digest_of(bytes.substr(1)), whole);
  EXPECT_EQ(digest_of(""), digest_start);
}

}  // namespace
}  // namespace worlds
