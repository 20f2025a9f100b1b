/*
 * Runs write_tables on a small string file and compares stretches of the JSON, from its first
 * bytes to its last. Aspects without entries show the fallback text, while "fe" has an entry for
 * each value of its die.
 */
#include "worlds/tables_format.h"

#include <gtest/gtest.h>

#include "worlds/format_test_support.h"

namespace worlds {
namespace {

using TablesFormatTest = FormatTest;

TEST_F(TablesFormatTest, ATablePerAspect) {
  // The "fe" entries cover the edge cases: a key given twice, whose texts are joined, an empty
  // text and one with quotes to escape. "ic2" has no entry, so the text of "zz3" stands in for it.
  set_string_file(test_support::string_file({":zz3:none", ":fe1:one", ":fe2:two", ":fe2:again",
                                             ":fe3:", ":fe4:\"4\"", ":fe5:5", ":fe6:6"}));
  ASSERT_TRUE(strings::build_entry_table());
  write_tables(platform.screen(), "culture.str", true);
  const std::string& bytes = out();
  // Position 0, not merely found, shows that nothing precedes the document.
  EXPECT_EQ(bytes.find("{\"string_file\":\"culture.str\",\"tables\":[\n{\"name\":\"ic\","
                       "\"formula\":\"2d6\",\"description\":\"\",\"results\":[{\"range\":[2,2],"
                       "\"text\":\"none\"},"),
            0u);
  EXPECT_NE(
      bytes.find("\n{\"name\":\"fe\",\"formula\":\"1d6\",\"description\":\"\",\"results\":["
                 "{\"range\":[1,1],\"text\":\"one\"},{\"range\":[2,2],\"text\":\"two\\nagain\"},"
                 "{\"range\":[3,3],\"text\":\"\"},{\"range\":[4,4],\"text\":\"\\\"4\\\"\"},"
                 "{\"range\":[5,5],\"text\":\"5\"},{\"range\":[6,6],\"text\":\"6\"}]},\n"),
      std::string::npos);
  EXPECT_NE(bytes.find("{\"name\":\"hl\",\"formula\":\"3d6\""), std::string::npos);
  EXPECT_NE(
      bytes.find("{\"name\":\"pm\",\"formula\":\"1d6\",\"description\":\"The world profile adds 3"),
      std::string::npos);
  EXPECT_NE(bytes.find("{\"range\":[10,10],\"text\":\"none\"}]}"), std::string::npos);
  // The last table must have no comma after it.
  EXPECT_TRUE(bytes.ends_with("\"none\"}]}\n]}\n"));
}

}  // namespace
}  // namespace worlds
