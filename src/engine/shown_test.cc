#include "engine/shown.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace engine {
namespace {

TEST(Shown, QuotedEscapesAllButPrintableAscii) {
  struct Case {
    std::string text;
    std::size_t at_most;
    std::string shown;
  };
  const Case cases[] = {
      {"", 10, "\"\""},
      {"culture.str", 40, "\"culture.str\""},
      {" ~", 40, "\" ~\""},
      {std::string("\x1f\x7f\x80\xff\0", 5), 40, "\"\\x1f\\x7f\\x80\\xff\\x00\""},
      {"\"\\", 40, "\"\\x22\\x5c\""},
      {"abcd", 4, "\"abcd\""},
      {"abcde", 4, "\"abcd...\""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(quoted(c.text, c.at_most), c.shown) << testing::PrintToString(c.text);
}

TEST(Shown, GroupedPutsCommasBetweenThousands) {
  struct Case {
    std::int64_t number;
    const char* shown;
  };
  const Case cases[] = {
      {0, "0"},
      {999, "999"},
      {1000, "1,000"},
      {-999, "-999"},
      {-31072, "-31,072"},
      {1048576, "1,048,576"},
      {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"},
  };
  for (const Case& c : cases) EXPECT_EQ(grouped(c.number), c.shown) << c.number;
}

}  // namespace
}  // namespace engine
