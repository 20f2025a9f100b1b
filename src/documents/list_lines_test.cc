/*
 * Checks LineReader through lines_of, which stores bytes in the in-memory platform, reads them to
 * the end and returns the lines, with a marker last where reading stopped early. The cases cover
 * line ends, the byte-order mark, the length limit, block borders and a failed read.
 */
#include "documents/list_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"

namespace documents {
namespace {

class LineReaderTest : public test_support::PlatformTest {
 protected:
  // The lines as read, and "<too long>" or "<read error>" where reading
  // stopped otherwise than at the end.
  std::vector<std::string> lines_of(const std::string& bytes) {
    platform.files["list"] = bytes;
    std::unique_ptr<console::InputFile> file = platform.open_input("list").value_or(nullptr);
    LineReader reader(*file);
    std::vector<std::string> lines;
    std::string_view line;
    for (;;) {
      LineReader::Status status = reader.next(line);
      if (status == LineReader::Status::end) return lines;
      if (status != LineReader::Status::line) {
        lines.emplace_back(status == LineReader::Status::too_long ? "<too long>" : "<error>");
        return lines;
      }
      // Copied at once, since the view does not outlast the next call.
      lines.emplace_back(line);
      EXPECT_EQ(reader.line_number(), lines.size());
    }
  }
};

TEST_F(LineReaderTest, LineEnds) {
  using Lines = std::vector<std::string>;
  struct Case {
    std::string bytes;
    Lines lines;
  };
  const std::string bom = "\xef\xbb\xbf";
  // The last two cases meet the limit at different checks: 65,537 bytes with an LF are refused
  // once that LF is found, three blocks without one while next() is still looking for it.
  const Case cases[] = {
      {"", {}},
      {"a\nb\n", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\r\nb", {"a", "b"}},
      {"\n\n", {"", ""}},
      {"a\rb\n", {"a\rb"}},
      {"a\r\r\n", {"a\r"}},
      {bom + "a\n" + bom + "b\n", {"a", bom + "b"}},
      {bom, {}},
      {std::string(longest_list_line, 'x') + "\n", {std::string(longest_list_line, 'x')}},
      {"a\n" + std::string(longest_list_line + 1, 'x') + "\nb\n", {"a", "<too long>"}},
      {std::string(3 * longest_list_line, 'x'), {"<too long>"}},
  };
  for (const Case& c : cases) EXPECT_EQ(lines_of(c.bytes), c.lines) << c.bytes.substr(0, 20);
}

// Lines cross the blocks in which the file is read.
TEST_F(LineReaderTest, LinesAcrossBlocks) {
  // The lines and their ends come to 218,890 bytes, more than three blocks of 65,536.
  std::string bytes;
  std::vector<std::string> expected;
  for (int i = 0; i < 20000; ++i) {
    expected.push_back("line " + std::to_string(i));
    bytes += expected.back() + (i % 2 ? "\n" : "\r\n");
  }
  EXPECT_EQ(lines_of(bytes), expected);
}

TEST_F(LineReaderTest, ReadErrorStops) {
  // Set by name, so it holds for the file that lines_of stores under that name afterwards.
  platform.failing_step["list"] = console::MemoryPlatform::Step::read;
  EXPECT_EQ(lines_of("a\n"), std::vector<std::string>{"<error>"});
}

}  // namespace
}  // namespace documents
