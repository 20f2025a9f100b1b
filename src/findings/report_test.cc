/*
 * Compares whole reports with their exact text, then checks the wording of numbers and bytes.
 * Results are built by hand, so no file is read.
 */
#include "findings/report.h"

#include <gtest/gtest.h>

#include <string>

namespace findings {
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
      {{false, {{2, 1, Severity::error, "cut"}, {0, 0, Severity::warning, "5 more", 5}}},
       "f.str:2:1: error: cut\n"
       "f.str: warning: 5 more\n"
       "f.str: 6 findings (1 error, 5 warnings)\n"},
      {{false, {{1, 2, Severity::error, "\x1b]0;OWNED\x07 \u202e"}}},
       "f.str:1:2: error: \\x1b]0;OWNED\\x07 \\u{202E}\n"
       "f.str: 1 finding (1 error, 0 warnings)\n"},
      {{true, {{0, 0, Severity::error, "cannot open the file"}}},
       "f.str: error: cannot open the file\n"
       "f.str: 1 finding (1 error, 0 warnings)\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(format_check("f.str", c.result), c.report);
  // The file name is escaped too, here in the summary line, the only one for an empty result.
  EXPECT_EQ(format_check("\x1b[2Jf\xe9.str", {}), "\\x1b[2Jf\\xe9.str: no findings\n");
}

TEST(ReportTest, Wording) {
  EXPECT_EQ(grouped(0), "0");
  // 999 and 1000 lie on either side of the first comma.
  EXPECT_EQ(grouped(999), "999");
  EXPECT_EQ(grouped(1000), "1,000");
  EXPECT_EQ(grouped(32767), "32,767");
  EXPECT_EQ(grouped(1048576), "1,048,576");
  EXPECT_EQ(hex_byte(0x00), "0x00");
  EXPECT_EQ(hex_byte(0xe9), "0xE9");
}

}  // namespace
}  // namespace findings
