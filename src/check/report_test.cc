/*
 * Checks the report text for hand-made results, and the number and byte formats that the messages
 * use. No string file is read.
 */
#include "check/report.h"

#include <gtest/gtest.h>

#include <string>

namespace check {
namespace {

TEST(ReportTest, OneLinePerFindingThenASummary) {
  struct Case {
    CheckResult result;
    std::string report;
  };
  const Case cases[] = {
      {{}, "f.str: no findings\n"},
      {{false, {{3, 7, Severity::error, "bad"}}},
       "f.str:3:7: error: bad\n"
       "f.str: 1 finding (1 error, 0 warnings)\n"},
      {{false, {{0, 0, Severity::warning, "large"}, {12, 1, Severity::warning, "wide"}}},
       "f.str: warning: large\n"
       "f.str:12:1: warning: wide\n"
       "f.str: 2 findings (0 errors, 2 warnings)\n"},
      {{true, {{0, 0, Severity::error, "cannot open the file"}}},
       "f.str: error: cannot open the file\n"
       "f.str: 1 finding (1 error, 0 warnings)\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(format_check("f.str", c.result), c.report);
}

TEST(ReportTest, Wording) {
  EXPECT_EQ(grouped(0), "0");
  EXPECT_EQ(grouped(999), "999");
  EXPECT_EQ(grouped(1000), "1,000");
  EXPECT_EQ(grouped(32767), "32,767");
  EXPECT_EQ(grouped(1048576), "1,048,576");
  // Two digits are expected even for zero; invisible_at relies on that width when it cuts off the
  // "0x".
  EXPECT_EQ(hex_byte(0x00), "0x00");
  EXPECT_EQ(hex_byte(0xe9), "0xE9");
}

}  // namespace
}  // namespace check
