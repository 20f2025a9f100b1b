/*
 * Feeds link texts to apply_changes over every aspect's lowest value and compares both the
 * resulting values and the reasons for the parts left out.
 */
#include "web/page_changes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "strings/keys.h"

namespace web {
namespace {

generation::AspectValues lowest_values() {
  generation::AspectValues values{};
  for (std::size_t i = 0; i < strings::aspect_count; ++i)
    values[i] = static_cast<std::int16_t>(strings::aspect_keys[i].lowest());
  return values;
}

TEST(PageChanges, PartsApplyInAnyOrderAndTheLastOfAnAspectWins) {
  const generation::AspectValues from = lowest_values();
  // ic5 is applied first and then overwritten by ic6; pm10 needs both of its digits read.
  const AppliedChanges applied = apply_changes(from, "pr9.ic5.pm10.ic6");
  EXPECT_TRUE(applied.left_out.empty());
  generation::AspectValues expected = from;
  expected[strings::aspect_index("ic")] = 6;
  expected[strings::aspect_index("pm")] = 10;
  expected[strings::aspect_index("pr")] = 9;
  EXPECT_EQ(applied.values, expected);
}

// What cannot apply is left out with its reason, the rest applied.
TEST(PageChanges, WhatCannotApplyIsLeftOutAndSaid) {
  const generation::AspectValues from = lowest_values();
  // Refusing ic13 does not stop the later ic5. The empty part between the two dots is skipped
  // without a reason, and hl3 applies but equals hl's lowest value, so neither expectation below
  // mentions it.
  const AppliedChanges applied = apply_changes(from, "ic13.zz5.ic5..we\x1b[1m.pr09.hl3.x.fe7.at");
  generation::AspectValues expected = from;
  expected[strings::aspect_index("ic")] = 5;
  EXPECT_EQ(applied.values, expected);
  const std::vector<std::string> said = {
      "\"ic13\" is outside the dice of ic, which give 2 to 12",
      "\"zz5\" names no aspect",
      "\"we\\x1b[1m\" gives no value of we",
      "\"pr09\" gives no value of pr",
      "\"x\" names no aspect",
      "\"fe7\" is outside the dice of fe, which give 1 to 6",
      "\"at\" gives no value of at",
  };
  EXPECT_EQ(applied.left_out, said);
}

}  // namespace
}  // namespace web
