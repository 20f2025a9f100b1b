/*
 * Checks the bytes that print_line sends to the screen and to a report, and how opening, silencing
 * and closing the report change where they go, all on an in-memory platform.
 */
#include "strings/output.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace strings {
namespace {

class OutputTest : public test_support::PlatformTest {
 protected:
  void open_report() { output_open_report(console::create_output("r")); }
  const std::string& report() { return platform.written["r"]; }
};

TEST_F(OutputTest, LineFeedsBecomeCrLf) {
  struct Case {
    const char* text;
    const char* bytes;
  };
  // Only LF is translated: a CR passes through as it is, so CR LF in the text comes out as CR CR
  // LF, followed by the line's own break.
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

TEST_F(OutputTest, ReportReceivesTheSameBytes) {
  open_report();
  print_line("one\ntwo");
  print_line("");
  EXPECT_EQ(platform.screen_bytes, "one\r\ntwo\r\n\r\n");
  EXPECT_EQ(report(), platform.screen_bytes);
}

// Without a report the request to be silent has no effect, so the first line still reaches the
// screen; it is made again once the report is open.
TEST_F(OutputTest, SilentNeedsAnOpenReport) {
  output_set_silent(true);
  EXPECT_FALSE(output_silent());
  print_line("seen");
  open_report();
  output_set_silent(true);
  print_line("only in the report");
  EXPECT_EQ(platform.screen_bytes, "seen\r\n");
  EXPECT_EQ(report(), "only in the report\r\n");
}

TEST_F(OutputTest, ClosedReportReceivesNothingMore) {
  open_report();
  print_line("in");
  output_close_report();
  EXPECT_FALSE(report_open());
  print_line("out");
  EXPECT_EQ(report(), "in\r\n");
}

}  // namespace
}  // namespace strings
