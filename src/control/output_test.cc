#include "control/output.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace control {
namespace {

class OutputTest : public test_support::PlatformTest {
 protected:
  // As the option pass opens a report file.
  void open_report() {
    settings.report_file = platform.create_output("r", {}).value_or(nullptr);
    settings.report_open = true;
  }
  const std::string& report() { return platform.written["r"]; }
  void print_line(const char* text) { out.print_line(text); }
  void print_prepared(std::string_view bytes) { out.print_prepared(bytes); }

  RunSettings settings;
  OutputChannels out{settings, platform};
};

TEST_F(OutputTest, LineFeedsBecomeCrLf) {
  struct Case {
    const char* text;
    const char* bytes;
  };
  for (Case c : {Case{"", "\r\n"},
                 {"\n", "\r\n\r\n"},
                 {"\n\n", "\r\n\r\n\r\n"},
                 {"a\nb", "a\r\nb\r\n"},
                 {"a\rb", "a\rb\r\n"},
                 {"\r\n", "\r\r\n\r\n"}}) {
    platform.screen_bytes.clear();
    print_line(c.text);
    EXPECT_EQ(platform.screen_bytes, c.bytes) << testing::PrintToString(c.text);
  }
}

// Lines longer than the ones prepared on the stack, and around that size.
TEST_F(OutputTest, LongLinesToo) {
  for (std::size_t size : {253u, 254u, 255u, 256u, 300u, 5000u}) {
    std::string text;
    for (std::size_t i = 0; i < size; ++i) text += i % 7 == 0 ? '\n' : 'x';
    platform.screen_bytes.clear();
    print_line(text.c_str());
    EXPECT_EQ(platform.screen_bytes, test_support::crlf(text + "\n")) << size;
  }
}

TEST_F(OutputTest, PreparedBytesGoOutUnchanged) {
  print_prepared("a\r\nb\r\n");
  open_report();
  settings.silent = true;
  print_prepared("\r\n");
  EXPECT_EQ(platform.screen_bytes, "a\r\nb\r\n");
  EXPECT_EQ(report(), "\r\n");
}

TEST_F(OutputTest, ReportReceivesTheSameBytes) {
  open_report();
  print_line("one\ntwo");
  print_line("");
  EXPECT_EQ(platform.screen_bytes, "one\r\ntwo\r\n\r\n");
  EXPECT_EQ(report(), platform.screen_bytes);
}

TEST_F(OutputTest, SilentRunWritesOnlyTheReport) {
  print_line("seen");
  open_report();
  settings.silent = true;
  print_line("only in the report");
  EXPECT_EQ(platform.screen_bytes, "seen\r\n");
  EXPECT_EQ(report(), "only in the report\r\n");
}

TEST_F(OutputTest, ClosedReportReceivesNothingMore) {
  open_report();
  print_line("in");
  settings.silent = true;
  close_report_file(settings);
  EXPECT_FALSE(settings.report_open);
  EXPECT_FALSE(settings.silent);
  print_line("out");
  EXPECT_EQ(report(), "in\r\n");
  EXPECT_EQ(platform.screen_bytes, "in\r\nout\r\n");
}

// The lines of a prompt also reach the terminal the waits read from, of
// the platform the channels were handed, and only while the prompt lasts.
TEST_F(OutputTest, PromptLinesReachTheTerminalHanded) {
  platform.separate_prompt_terminal = true;
  print_line("before");
  {
    PromptLines prompt(out);
    print_line("ask\n");
    print_prepared("ready\r\n");
  }
  print_line("after");
  EXPECT_EQ(platform.screen_bytes, "before\r\nask\r\n\r\nready\r\nafter\r\n");
  EXPECT_EQ(platform.prompt_terminal_bytes, "ask\r\n\r\nready\r\n");
}

}  // namespace
}  // namespace control
