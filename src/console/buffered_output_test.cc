/*
 * Checks which bytes BufferedOutput passes on and at what moment. A derived class stands in for
 * the file and puts whatever reaches write_all into a log that the test owns. The table tests run
 * a list of steps, put a marker into the same log before each flush, and compare the whole log, so
 * its order tells bytes sent during a write from bytes that waited for a flush. Bytes still held
 * when the steps end are missing from the log, as the derived class does not flush when destroyed.
 */
#include "console/buffered_output.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace console {
namespace {

// The size of BufferedOutput's block.
constexpr std::size_t block = 64 * 1024;

// A step that flushes instead of writing, and its place in the log.
const std::string flush = "(flush)";

// Logs every write that reaches it, where the test logs its flushes, and
// fails every write from the one numbered failing_from on (counting from 0).
class RecordingOutput : public BufferedOutput {
 public:
  // The log is kept by reference, so it has to outlive the output; the tests declare it first.
  RecordingOutput(bool line_buffered, int failing_from, std::vector<std::string>& log,
                  bool whole_blocks = false)
      : BufferedOutput(line_buffered, whole_blocks), failing_from_(failing_from), log_(log) {}

 private:
  bool write_all(const char* data, std::size_t size) override {
    // Logged before the result is known, so a write that fails still shows as one entry and a
    // later attempt would show as another.
    log_.emplace_back(data, size);
    // With failing_from 1, the first write compares 0 < 1 and works, the second compares 1 < 1 and
    // fails; with 0 the first one fails.
    return writes_++ < failing_from_;
  }

  int failing_from_;
  int writes_ = 0;
  std::vector<std::string>& log_;
};

// Far above the number of writes in a case, so no write fails.
constexpr int never = 1000;

TEST(BufferedOutput, WhatReachesTheFileAndWhen) {
  // One block exactly, one byte less and one byte more: the sizes around which write() changes its
  // path.
  const std::string full(block, 'f');
  const std::string all_but_one(block - 1, 'f');
  const std::string oversized(block + 1, 'o');
  struct Case {
    const char* what;
    bool line_buffered;
    int failing_from;
    std::vector<std::string> steps;
    std::vector<std::string> log;
  };
  // In the case that overflows by one, "a" leaves room for 65535 bytes and the next step brings
  // 65536, so "a" is written alone and the full block is held until the flush. The oversized text,
  // 65537 bytes, cannot be held at all, so it goes straight out and the flush after it adds only
  // its marker.
  const Case cases[] = {
      {"held until the flush", false, never, {"ab\n", "c", flush}, {flush, "ab\nc"}},
      {"a single byte", false, never, {"c", flush}, {flush, "c"}},
      {"a flush with nothing held writes nothing",
       false,
       never,
       {"x", flush, flush, "", flush},
       {flush, "x", flush, flush}},
      {"line-buffered: written out at each line break",
       true,
       never,
       {"ab", "c\nd", "e", "\n"},
       {"abc\nd", "e\n"}},
      {"line-buffered: a line break takes what follows it along",
       true,
       never,
       {"a\nb", flush},
       {"a\nb", flush}},
      {"a whole block is held", false, never, {full, flush}, {flush, full}},
      {"a full block goes out before the next byte",
       false,
       never,
       {full, "x", flush},
       {full, flush, "x"}},
      {"what would overflow the block by one goes after it",
       false,
       never,
       {"a", full, flush},
       {"a", flush, full}},
      {"what just fills the block is held",
       false,
       never,
       {"a", all_but_one, flush},
       {flush, "a" + all_but_one}},
      {"oversized bytes go out at once, after what was held",
       false,
       never,
       {"ab", oversized, flush},
       {"ab", oversized, flush}},
      {"nothing is tried after a failed write",
       false,
       0,
       {"a", flush, "b", flush, oversized},
       {flush, "a", flush}},
      {"a write that works, then one that fails",
       false,
       1,
       {"a", flush, "b", flush, "c", flush},
       {flush, "a", flush, "b", flush}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> log;
    RecordingOutput out(c.line_buffered, c.failing_from, log);
    for (const std::string& step : c.steps) {
      if (step == flush) {
        // The marker goes in first, so that what the flush writes stands after it.
        log.push_back(flush);
        out.flush();
      } else {
        out.write(step.data(), step.size());
      }
    }
    EXPECT_EQ(log, c.log) << c.what;
  }
}

// In whole blocks, every write but the last is whole blocks: what would
// overflow the block fills it first, whole blocks after it go at once, and
// the rest is held.
TEST(BufferedOutput, WholeBlocks) {
  const std::string full(block, 'f');
  const std::string three_and_a_bit = std::string(3 * block, 't') + "abc";
  struct Case {
    const char* what;
    bool line_buffered;
    int failing_from;
    std::vector<std::string> steps;
    std::vector<std::string> log;
  };
  // Traced for "x" and then 3 * 65536 + 3 bytes: 65535 of them complete the first block, which
  // leaves 131076. Two whole blocks, 131072 bytes, go out in a single write, and the last four,
  // "tabc", wait for the flush. In the line-buffered case the two bytes left over, "\nb", go out
  // without a flush step because the text held a line break.
  const Case cases[] = {
      {"what just fills the block is held",
       false,
       never,
       {"a", full.substr(1), flush},
       {flush, "a" + full.substr(1)}},
      {"what would overflow fills the block first",
       false,
       never,
       {"ab", full, flush},
       {"ab" + full.substr(2), flush, "ff"}},
      {"whole blocks after the first go at once, the rest is held",
       false,
       never,
       {"x", three_and_a_bit, flush},
       {"x" + three_and_a_bit.substr(0, block - 1), three_and_a_bit.substr(block - 1, 2 * block),
        flush, three_and_a_bit.substr(3 * block - 1)}},
      {"a full block held, then more", false, never, {full, "x", flush}, {full, flush, "x"}},
      {"nothing is tried after a failed write",
       false,
       0,
       {"ab", full, full, flush},
       {"ab" + full.substr(2), flush}},
      {"line-buffered: the rest goes out at its line break",
       true,
       never,
       {"a", full.substr(1) + "\nb"},
       {"a" + full.substr(1), "\nb"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> log;
    // The last argument turns whole_blocks on; the steps are run as in the test above.
    RecordingOutput out(c.line_buffered, c.failing_from, log, true);
    for (const std::string& step : c.steps) {
      if (step == flush) {
        log.push_back(flush);
        out.flush();
      } else {
        out.write(step.data(), step.size());
      }
    }
    EXPECT_EQ(log, c.log) << c.what;
  }
}

// An empty view may hold a null pointer; it writes nothing and keeps what
// is held, with or without line buffering.
TEST(BufferedOutput, EmptyViewWritesNothing) {
  for (bool line_buffered : {false, true}) {
    std::vector<std::string> log;
    RecordingOutput out(line_buffered, never, log);
    out.write(nullptr, 0);
    out.write("a", 1);
    // The second empty write comes while "a" is held, the first while the buffer is empty; neither
    // may add a log entry or push "a" out early.
    out.write(nullptr, 0);
    out.flush();
    EXPECT_EQ(log, std::vector<std::string>{"a"}) << line_buffered;
    EXPECT_FALSE(out.failed());
  }
}

}  // namespace
}  // namespace console
