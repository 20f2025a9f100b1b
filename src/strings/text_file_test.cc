#include "strings/text_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"

namespace strings {
namespace {

class TextFileTest : public test_support::PlatformTest {
 protected:
  // Loads bytes as the file "f" and returns its lines; result is their
  // number, or the step that failed.
  std::vector<std::string> lines_of(const std::string& bytes) {
    platform.files["f"] = bytes;
    engine::Result<int, LoadError> loaded = load_text_lines(platform, "f", table);
    result = loaded ? *loaded : loaded.error().step;
    if (platform.failing_step.empty()) expect_the_same_from_bytes(bytes);
    std::vector<std::string> lines;
    if (result < 0) return lines;
    EXPECT_EQ(table.lines.size(), static_cast<std::size_t>(result) + 1);
    EXPECT_EQ(table.lines[static_cast<std::size_t>(result)], nullptr);
    for (int i = 0; i < result; ++i) lines.emplace_back(table.lines[static_cast<std::size_t>(i)]);
    return lines;
  }

  // The bytes handed in, as the page hands them, give what the file gave.
  void expect_the_same_from_bytes(const std::string& bytes) {
    LineTable copy;
    engine::Result<void, LoadError> copied = copy_text_image(bytes, copy);
    const int from_bytes = copied ? split_text_lines(copy) : copied.error().step;
    EXPECT_EQ(from_bytes, result);
    EXPECT_EQ(copy.length, static_cast<std::int64_t>(bytes.size()));
    if (from_bytes < 0) {
      EXPECT_EQ(copy.image, nullptr);
      return;
    }
    EXPECT_EQ(copy.lines_end, table.lines_end);
    ASSERT_EQ(copy.lines.size(), table.lines.size());
    for (std::size_t i = 0; i + 1 < copy.lines.size(); ++i)
      EXPECT_STREQ(copy.lines[i], table.lines[i]) << i;
  }

  LineTable table;
  int result = 0;
};

using Lines = std::vector<std::string>;

TEST_F(TextFileTest, SplitsAtCarriageReturns) {
  struct Case {
    std::string bytes;
    Lines lines;
  };
  const Case cases[] = {
      {"", {}},
      {"a\nb\n", {}},  // LF alone ends no line
      {"no line end", {}},
      {"\r\n", {""}},
      {"one\r\ntwo\r\n", {"one", "two"}},
      {"one\r\nlost", {"one"}},        // a last line without its line end
      {"last\r", {"last"}},            // a CR as the very last byte
      {"a\r\r\nb\r\n", {"a", "\nb"}},  // CR CR LF: the LF starts the next line
      {"a\rXb\r\n", {"a", "b"}},       // the byte after CR is skipped unseen
      {"x\ny\r\n", {"x\ny"}},          // a lone LF stays inside its line
      {std::string("n\0ul\r\n", 6), {"n"}},
      {"\x1a\r\n", {"\x1a"}},  // Ctrl-Z is an ordinary byte
      {"\r\r\r\r", {"", ""}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(lines_of(c.bytes), c.lines) << testing::PrintToString(c.bytes);
}

// Where the bytes that belong to no line begin.
TEST_F(TextFileTest, EndOfTheLines) {
  struct Case {
    const char* bytes;
    std::int64_t lines_end;
  };
  for (Case c : {Case{"", 0}, {"a\nb", 0}, {"one\r\nlost", 5}, {"one\r\n", 5}, {"last\r", 6}}) {
    lines_of(c.bytes);
    EXPECT_EQ(table.lines_end, c.lines_end) << testing::PrintToString(c.bytes);
  }
}

TEST_F(TextFileTest, LoadsManyLinesWhole) {
  std::string bytes;
  for (int i = 0; i < 20000; ++i) bytes += std::to_string(i) + "\r\n";
  Lines lines = lines_of(bytes);
  ASSERT_EQ(lines.size(), 20000u);
  EXPECT_EQ(lines[599], "599");
  EXPECT_EQ(lines[19999], "19999");
}

TEST_F(TextFileTest, SizeLimit) {
  std::string at_limit(static_cast<std::size_t>(max_text_file_bytes) - 2, 'x');
  at_limit += "\r\n";
  EXPECT_EQ(lines_of(at_limit).size(), 1u);
  EXPECT_EQ(result, 1);
  lines_of(at_limit + "y");
  EXPECT_EQ(result, load_too_large);
  EXPECT_EQ(table.image, nullptr);
}

TEST_F(TextFileTest, FailureCodesByStep) {
  using Step = console::MemoryPlatform::Step;
  struct Case {
    Step step;
    LoadFailure code;
  };
  for (Case c : {Case{Step::seek_end, load_cannot_seek_end},
                 {Step::tell, load_cannot_tell},
                 {Step::seek_start, load_cannot_seek_start},
                 {Step::read, load_cannot_read},
                 {Step::close, load_cannot_close}}) {
    platform.failing_step["f"] = c.step;
    lines_of("a\r\n");
    EXPECT_EQ(result, c.code);
    EXPECT_TRUE(table.lines.empty());
  }
  engine::Result<int, LoadError> missing = load_text_lines(platform, "missing", table);
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error().step, load_cannot_open);
}

}  // namespace
}  // namespace strings
