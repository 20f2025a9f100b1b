/*
 * Checks split_label against a table of lines, from ones that split to ones that must come back
 * whole as text with an empty label.
 */
#include "documents/document.h"

#include <gtest/gtest.h>

namespace worlds {
namespace {

TEST(SplitLabel, TheWordsBeforeTheFirstColon) {
  struct Case {
    std::string_view line, label, text;
  };
  const Case cases[] = {
      {"Contact: Wary: of all.", "Contact", "Wary: of all."},
      {"Kin and clan:\t two", "Kin and clan", "two"},
      {"Ferr\xc3\xa9's - 2:", "Ferr\xc3\xa9's - 2", ""},
      {"no colon here", "", "no colon here"},
      {": empty label", "", ": empty label"},
      {" Contact: leading blank", "", " Contact: leading blank"},
      {"Contact : blank before", "", "Contact : blank before"},
      {"at 12:30 sharp", "", "at 12:30 sharp"},
      {"(No text; see: this)", "", "(No text; see: this)"},
      {"Contact.: a stop", "", "Contact.: a stop"},
      {"", "", ""},
  };
  // A rejected line keeps its colon and leading blanks in text, so both fields are compared; the
  // line is printed to identify a failing case.
  for (const Case& c : cases) {
    LabelledLine split = split_label(c.line);
    EXPECT_EQ(split.label, c.label) << c.line;
    EXPECT_EQ(split.text, c.text) << c.line;
  }
}

}  // namespace
}  // namespace worlds
