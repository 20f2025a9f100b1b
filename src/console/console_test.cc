/*
 * Tests the console helpers that work on any file or terminal: reading a whole input up to a
 * limit, writing lines with CR LF ends, and waiting for keys and lines. Two small in-memory files
 * feed the reader and collect what the line writer sends, so the tests can set the size of each
 * read and count the writes. The waits and the empty-view test run on the in-memory platform that
 * the test fixture supplies.
 */
#include "console/console.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "test_support.h"

namespace console {
namespace {

class CollectingOutput : public OutputFile {
 public:
  void write(const char* data, std::size_t size) override {
    // An empty view may bring a null pointer, so it is not appended, but the call still counts as
    // a write.
    if (size > 0) bytes.append(data, size);
    ++writes;
  }
  void flush() override {}
  std::string bytes;
  int writes = 0;
};

// Bytes handed out in reads of at most chunk, then a failure if fail_after.
class ChunkedInput : public InputFile {
 public:
  ChunkedInput(std::string bytes, std::size_t chunk, bool fail_after)
      : bytes_(std::move(bytes)), chunk_(chunk), fail_after_(fail_after) {}
  // Seeking and telling fail, as on a pipe, so a reader has to manage with read() alone.
  bool seek_end() override { return false; }
  std::int64_t tell() override { return -1; }
  bool seek_start() override { return false; }
  std::int64_t read(char* buffer, std::size_t size) override {
    // The failure comes only once all the bytes have been handed out, so the reader already holds
    // some when it fails.
    if (at_ == bytes_.size()) return fail_after_ ? -1 : 0;
    // The caller's size also limits a read: with a chunk of 1 << 20, the 16 KiB block of
    // read_at_most decides.
    const std::size_t got = std::min({size, chunk_, bytes_.size() - at_});
    bytes_.copy(buffer, got, at_);
    at_ += got;
    return static_cast<std::int64_t>(got);
  }
  bool close() override { return true; }
  FileIdentity identity() override { return {}; }

 private:
  std::string bytes_;
  std::size_t chunk_;
  bool fail_after_;
  std::size_t at_ = 0;
};

TEST(ReadAtMost, TheWholeFileOrWhyNot) {
  const std::string big(40 * 1024 + 3, 'x');
  struct Case {
    std::string bytes;
    std::size_t chunk;
    bool fail_after;
    std::size_t most;
    std::optional<ShortRead> failure;
  };
  // The limit itself is allowed: 40963 bytes pass with most at 40963. With 40962, eight reads of
  // 5000 give 40000, and the ninth brings the total to 40963 and ends in too_long. An empty file
  // passes even with a limit of 0, and "abc" followed by a failed read gives the failure, not the
  // three bytes.
  for (const Case& c : {Case{"", 7, false, 0, std::nullopt},
                        {big, 5000, false, big.size(), std::nullopt},
                        {big, 1 << 20, false, big.size(), std::nullopt},
                        {big, 5000, false, big.size() - 1, ShortRead::too_long},
                        {"abc", 1, true, 10, ShortRead::failed}}) {
    ChunkedInput file(c.bytes, c.chunk, c.fail_after);
    engine::Result<std::string, ShortRead> read = read_at_most(file, c.most);
    if (c.failure) {
      // Stops the test here, as error() below needs a result that failed.
      ASSERT_FALSE(read) << c.bytes.size();
      EXPECT_EQ(read.error(), *c.failure);
    } else {
      ASSERT_TRUE(read) << c.bytes.size();
      EXPECT_EQ(*read, c.bytes);
    }
  }
}

TEST(WriteLineCrlf, EveryLineFeedBecomesCrLf) {
  struct Case {
    std::string text;
    std::string bytes;
  };
  // A text that ends in a line feed still gets a line end of its own, so "\n" gives two. The last
  // text is built with its length, as the zero byte would otherwise cut it short.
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
  // The 2004 bytes, line ends included, arrive in four calls.
  EXPECT_EQ(out.writes, 4);
}

class ConsoleTest : public test_support::PlatformTest {};

TEST_F(ConsoleTest, KeysAndLinesShareOneInput) {
  platform.input = "ab";
  EXPECT_EQ(wait_for_key(platform), 'a');
  // Takes the "b" that the key wait left, so the next key wait finds the end of the input.
  wait_for_line(platform);
  EXPECT_EQ(wait_for_key(platform), 0);  // input has ended
  EXPECT_EQ(platform.waits.size(), 3u);
}

// The test platform's screen and files take an empty view, null pointer
// and all, as every output does.
TEST_F(ConsoleTest, EmptyViewWritesNothing) {
  // A failed create becomes a null pointer, which the next line catches before the file is used.
  std::unique_ptr<OutputFile> file = platform.create_output("report.txt", {}).value_or(nullptr);
  ASSERT_NE(file, nullptr);
  for (OutputFile* out : {&platform.screen(), file.get()}) {
    out->write(nullptr, 0);
    out->write("x", 1);
    out->write(nullptr, 0);
    // Finished before the bytes are compared below, so nothing is still held back.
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
