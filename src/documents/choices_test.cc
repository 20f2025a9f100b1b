/*
 * Runs read_choices on small files held in strings and checks what comes back. Files that must
 * read are flattened by chosen into one string per choice, so a whole result is compared at once,
 * order and line numbers included. Files that must fail are compared by problem count, line and
 * exact message, so a reworded message has to be changed here too. The lookup of a world by
 * location and name is tested apart from both.
 */
#include "documents/choices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"

namespace documents {
namespace {

const std::string header = "Hex\tName\tAspect\tValue\n";

// Every choice of a file that reads, as "0101 Regina pm=5 line 3", world by
// world in the order of their first lines, aspects in table order.
std::vector<std::string> chosen(std::string_view bytes) {
  engine::Result<Choices, ChoiceErrors> read = read_choices(bytes);
  EXPECT_TRUE(read) << (read ? "" : read.error().kept.front().message);
  std::vector<std::string> lines;
  // EXPECT_TRUE records a failure and carries on, so this return keeps the loop below away from a
  // result that holds no choices.
  if (!read) return lines;
  for (const WorldChoices& world : read->worlds())
    for (std::size_t i = 0; i < world.values.size(); ++i)
      if (world.values[i] != 0)
        lines.push_back(world.location + " " + world.name + " " + strings::aspect_keys[i].code +
                        "=" + std::to_string(world.values[i]) + " line " +
                        std::to_string(world.line));
  return lines;
}

TEST(Choices, ReadsWhatThePageWrites) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> chosen;
  } cases[] = {
      {"the page's own form",
       "# culture-worlds choices\n" + header + "0101\tRegina\tic\t5\n0101\tRegina\tpm\t10\n",
       {"0101 Regina ic=5 line 3", "0101 Regina pm=10 line 3"}},
      {"a byte-order mark and CR LF",
       "\xef\xbb\xbfHex\tName\tAspect\tValue\r\n0102\tFerr\xc3\xa9\tat\t12\r\n",
       {"0102 Ferr\xc3\xa9 at=12 line 2"}},
      {"comments and empty lines anywhere",
       "\n# a\n\n" + header + "# b\n\n  \n0103\tX\twe\t1\n\n",
       {"0103 X we=1 line 8"}},
      {"a later line replaces an earlier",
       header + "0101\tA\tic\t2\n0101\tA\tic\t12\n0101\tA\tic\t12\n",
       {"0101 A ic=12 line 2"}},
      {"an empty location or name is a world of its own",
       header + "\tNowhere\tsm\t2\n0104\t\tsm\t3\n0104\tNowhere\tsm\t4\n",
       {" Nowhere sm=2 line 2", "0104  sm=3 line 3", "0104 Nowhere sm=4 line 4"}},
      {"a header without choices", header, {}},
      {"no line end at the end", header + "0101\tA\thl\t18", {"0101 A hl=18 line 2"}},
  };
  // The call is to the function above; c.chosen is the case's expected list, which has the same
  // name.
  for (const Case& c : cases) EXPECT_EQ(chosen(c.bytes), c.chosen) << c.what;
}

// Both worlds spell 0101Regina when location and name are run together, so a key that merely
// joined the two would give one world the other's value.
TEST(Choices, FindsTheWorldsOfALocationAndName) {
  Choices choices = *read_choices(header + "0101\tRegina\tic\t5\n\t0101Regina\tic\t6\n");
  // ASSERT stops the test on null, as the next line dereferences the same lookup.
  ASSERT_NE(choices.of("0101", "Regina"), nullptr);
  EXPECT_EQ(choices.of("0101", "Regina")->values[0], 5);
  EXPECT_EQ(choices.of("", "0101Regina")->values[0], 6);
  // Names are matched by case, and the same letters divided at another place find nothing.
  EXPECT_EQ(choices.of("0101", "regina"), nullptr);
  EXPECT_EQ(choices.of("010", "1Regina"), nullptr);
}

TEST(Choices, RefusesEveryBadLine) {
  struct Case {
    const char* what;
    std::string bytes;
    std::size_t line;
    std::string message;
  } cases[] = {
      {"no header", "# only a comment\n", 0,
       "no header line (the tab-separated Hex, Name, Aspect and Value), so no choice"},
      {"a header of spaces", "# c\nHex Name Aspect Value\n0101\tA\tic\t5\n", 2,
       "the header is \"Hex Name Aspect Value\", not the tab-separated Hex, Name, Aspect and "
       "Value"},
      {"a world list in its place", "Hex\tName\tUWP\n0101\tA\tA788899-C\n", 1,
       "the header is \"Hex\\x09Name\\x09UWP\", not the tab-separated Hex, Name, Aspect and Value"},
      {"an unknown aspect", header + "0101\tA\tzz\t5\n", 2,
       "no aspect has the code \"zz\" (" + test_support::aspect_codes(" ") + ")"},
      {"a code in capitals", header + "0101\tA\tIC\t5\n", 2,
       "no aspect has the code \"IC\" (" + test_support::aspect_codes(" ") + ")"},
      {"below the dice", header + "0101\tA\tic\t1\n", 2,
       "the value \"1\" is outside the dice of ic, 2 to 12"},
      {"above the dice", header + "0101\tA\tic\t13\n", 2,
       "the value \"13\" is outside the dice of ic, 2 to 12"},
      {"above the profile's additions", header + "0101\tA\tpm\t11\n", 2,
       "the value \"11\" is outside the dice of pm, 1 to 10"},
      {"a huge number", header + "0101\tA\tfe\t0000000000000003\n", 2,
       "the value \"0000000000000003\" is outside the dice of fe, 1 to 6"},
      {"a key in place of its number", header + "0101\tA\tic\tic5\n", 2,
       "the value \"ic5\" is not the number of a key of ic, 2 to 12"},
      {"no value", header + "0101\tA\tic\t\n", 2,
       "the value \"\" is not the number of a key of ic, 2 to 12"},
      {"too few fields", header + "0101\tA\tic 5\n", 2,
       "the line has 3 tab-separated fields, not the 4 of the header (Hex, Name, Aspect, Value)"},
      {"too many fields", header + "0101\tA\tic\t5\tx\n", 2,
       "the line has 5 tab-separated fields, not the 4 of the header (Hex, Name, Aspect, Value)"},
      {"no world", header + "\t\tic\t5\n", 2,
       "the line names no world: its Hex and Name are empty"},
      {"not UTF-8", header + "0101\tFerr\xe9\tic\t5\n", 2, "the line is not UTF-8 text"},
  };
  for (const Case& c : cases) {
    engine::Result<Choices, ChoiceErrors> read = read_choices(c.bytes);
    ASSERT_FALSE(read) << c.what;
    // Stops before kept[0] is read when no problem was kept, and catches a reader that tells one
    // fault twice.
    ASSERT_EQ(read.error().count, 1U) << c.what;
    EXPECT_EQ(read.error().kept[0].line, c.line) << c.what;
    EXPECT_EQ(read.error().kept[0].message, c.message) << c.what;
  }
}

// Every bad line is told, the first few of them in full.
TEST(Choices, CountsTheBadLinesBeyondThoseKept) {
  std::string bytes = header + "0101\tA\tic\t5\n";
  for (int i = 0; i < 12; ++i) bytes += "0101\tA\txx\t5\n";
  engine::Result<Choices, ChoiceErrors> read = read_choices(bytes);
  ASSERT_FALSE(read);
  EXPECT_EQ(read.error().count, 12U);
  // The size has to hold before front and back are read, as neither may be called on an empty
  // vector.
  ASSERT_EQ(read.error().kept.size(), choice_problems_kept);
  EXPECT_EQ(read.error().kept.front().line, 3U);
  EXPECT_EQ(read.error().kept.back().line, 12U);
}

}  // namespace
}  // namespace documents
