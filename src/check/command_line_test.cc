#include "check/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/test_fixtures.h"

namespace check {
namespace {

TEST_F(StringCheckTest, ReportAndExitStatus) {
  const std::string wide = ":ic7:" + std::string(80, 'x') + "\r\n";
  const std::string usage = "usage: culture-check [FILE]\n";
  struct Case {
    std::vector<const char*> arguments;
    std::string file;
    std::string report;
    int status;
    std::string errors = "";
  };
  const Case cases[] = {
      {{}, complete_file(), "culture.str: no findings\n", 0},
      {{"culture.str"}, complete_file(), "culture.str: no findings\n", 0},
      {{},
       wide + complete_file(),
       "culture.str:1: warning: text is 80 characters wide (limit 78)\n"
       "culture.str: 1 finding (0 errors, 1 warning)\n",
       0},
      {{},
       wide + " :zz0:x\r\n" + complete_file("zz0"),
       "culture.str:1: warning: text is 80 characters wide (limit 78)\n"
       "culture.str:2: error: blank before the colon: the line defines nothing\n"
       "culture.str: error: no entry for zz0 (the header)\n"
       "culture.str: 3 findings (2 errors, 1 warning)\n",
       1},
      {{},
       "",
       "culture.str: error: the file is empty: the program finds no line and answers "
       "\"Cannot load\"\n"
       "culture.str: 1 finding (1 error, 0 warnings)\n",
       1},
      {{"other.str"},
       complete_file(),
       "other.str: error: cannot open the file: No such file or directory\n"
       "other.str: 1 finding (1 error, 0 warnings)\n",
       2},
      {{"--version"}, "", "culture-check " CULTURE_VERSION "\n", 0},
      {{"a", "b"}, complete_file(), "", 2, usage},
      {{"-h"}, complete_file(), "", 2, usage},
      {{"--help", "x"}, complete_file(), "", 2, usage},
      {{"-"}, complete_file(), "", 2, usage},
  };
  for (const Case& c : cases) {
    platform.files["culture.str"] = c.file;
    platform.error_bytes.clear();
    EXPECT_EQ(run_check_with(c.arguments), c.status) << c.report;
    EXPECT_EQ(platform.screen_bytes, c.report);
    EXPECT_EQ(platform.error_bytes, c.errors);
  }
}

TEST_F(StringCheckTest, HelpGoesToStandardOutput) {
  EXPECT_EQ(run_check_with({"--help"}), 0);
  EXPECT_EQ(platform.screen_bytes.rfind("usage: culture-check [FILE]\n", 0), 0u);
  EXPECT_NE(platform.screen_bytes.find("culture-check(1)"), std::string::npos);
  EXPECT_EQ(platform.error_bytes, "");
}

}  // namespace
}  // namespace check
