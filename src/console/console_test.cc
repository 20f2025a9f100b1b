#include "console/console.h"

#include <gtest/gtest.h>

#include <string>

#include "test_support.h"

namespace console {
namespace {

class CollectingOutput : public OutputFile {
 public:
  void write(const char* data, std::size_t size) override {
    if (size > 0) bytes.append(data, size);
    ++writes;
  }
  void flush() override {}
  std::string bytes;
  int writes = 0;
};

TEST(WriteLineCrlf, EveryLineFeedBecomesCrLf) {
  struct Case {
    std::string text;
    std::string bytes;
  };
  for (const Case& c : {Case{"", "\r\n"},
                        {"\n", "\r\n\r\n"},
                        {"ab", "ab\r\n"},
                        {"a\n\nb", "a\r\n\r\nb\r\n"},
                        {std::string("a\0b", 3), std::string("a\0b\r\n", 5)}}) {
    CollectingOutput out;
    write_line_crlf(out, c.text);
    EXPECT_EQ(out.bytes, c.bytes);
  }
}

// Long texts go out in pieces, not byte by byte.
TEST(WriteLineCrlf, WritesWholeRuns) {
  CollectingOutput out;
  write_line_crlf(out, std::string(1000, 'x') + "\n" + std::string(1000, 'y'));
  EXPECT_EQ(out.writes, 4);
}

class ConsoleTest : public test_support::PlatformTest {};

TEST_F(ConsoleTest, KeysAndLinesShareOneInput) {
  platform.input = "ab";
  EXPECT_EQ(wait_for_key(platform), 'a');
  wait_for_line(platform);
  EXPECT_EQ(wait_for_key(platform), 0);  // input has ended
  EXPECT_EQ(platform.waits.size(), 3u);
}

// The test platform's screen and files take an empty view, null pointer
// and all, as every output does.
TEST_F(ConsoleTest, EmptyViewWritesNothing) {
  std::unique_ptr<OutputFile> file = platform.create_output("report.txt", {}).value_or(nullptr);
  ASSERT_NE(file, nullptr);
  for (OutputFile* out : {&platform.screen(), file.get()}) {
    out->write(nullptr, 0);
    out->write("x", 1);
    out->write(nullptr, 0);
    EXPECT_TRUE(out->finish());
  }
  EXPECT_EQ(platform.screen_bytes, "x");
  EXPECT_EQ(platform.written["report.txt"], "x");
  CollectingOutput collected;
  collected.write(nullptr, 0);
  EXPECT_EQ(collected.bytes, "");
}

}  // namespace
}  // namespace console
