/*
 * Runs the whole program through run_culture on a fake platform and compares what it left on the
 * screen, in report files, on standard error and at the prompts. The fixture supplies a string
 * file that prints keys as their own text and a clock of 1, so the dice and the aspect keys they
 * lead to are known beforehand. A test queues keys in platform.input, calls run with the arguments
 * and then reads the platform's records. The screen bytes build up over runs, so a loop clears
 * them before each one.
 */
#include "control/driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "strings/keys.h"
#include "test_support.h"

namespace control {
namespace {

using strings::aspect_count;
using test_support::crlf;
using test_support::key_echo_file;
using test_support::keys_after_rolled_profile;
using test_support::keys_from_seed_one;
using test_support::keys_from_seed_zero;
using test_support::keys_of_second_from_seed_one;
using test_support::string_file;

const std::string header = "\r\n\r\nHEADER\r\n";
const std::string prompt = "PROMPT\r\n";
// The message goes out with a line feed before and after it and then a line break of its own,
// hence one break ahead of the text and two behind.
const std::string load_failure = "\r\nError: Cannot load CULTURE.STR text file!\r\n\r\n";

// What write_culture puts out when the text of an entry is its key: two empty lines, a line for
// each key in the order given, and two empty lines.
std::string culture(const std::vector<std::string>& keys) {
  std::string out = "\r\n\r\n";
  for (const std::string& key : keys) out += key + "\r\n";
  return out + "\r\n\r\n";
}

class DriverTest : public test_support::PlatformTest {
 protected:
  DriverTest() {
    set_string_file(key_echo_file());
    platform.clock = 1;
  }
  // The screen split at every wait.
  std::vector<std::string> screens_at_waits() {
    std::vector<std::string> parts;
    std::size_t from = 0;
    // Each wait holds the length of the screen output at that moment. Waits at 50 and 80 give the
    // parts 0 to 50, 50 to 80 and 80 to the end, so there is one part more than there are waits. A
    // test that clears screen_bytes must clear waits too before it relies on these positions.
    for (const auto& wait : platform.waits) {
      parts.push_back(platform.screen_bytes.substr(from, wait.screen_bytes - from));
      from = wait.screen_bytes;
    }
    parts.push_back(platform.screen_bytes.substr(from));
    return parts;
  }
};

// A bare -u fixes an empty profile, so no dice go into rolling one and the aspects take the first
// rolls after seed 1. The last check shows that the wait began only once the whole prompt was on
// the screen.
TEST_F(DriverTest, FixedEmptyProfileGivesTheWorkedKeys) {
  platform.input = "n";
  EXPECT_EQ(run({"-u"}), 0);
  EXPECT_EQ(platform.screen_bytes, header + culture(keys_from_seed_one) + prompt);
  ASSERT_EQ(platform.waits.size(), 1u);
  EXPECT_TRUE(platform.waits[0].for_key);
  EXPECT_EQ(platform.waits[0].screen_bytes, platform.screen_bytes.size());
}

TEST_F(DriverTest, OnlyTheLowSixteenBitsOfTheClockSeed) {
  struct Case {
    std::int64_t clock;
    const std::vector<std::string>* keys;
  };
  // 65536 leaves 0 in the low sixteen bits and 65537 leaves 1. The last clock is rounded down to a
  // multiple of 65536 before 1 is added, so it too seeds with 1.
  for (Case c : {Case{0, &keys_from_seed_zero},
                 {65536, &keys_from_seed_zero},
                 {65537, &keys_from_seed_one},
                 {1767225600 - (1767225600 % 65536) + 1, &keys_from_seed_one}}) {
    platform.clock = c.clock;
    platform.screen_bytes.clear();
    run({"-u"});
    EXPECT_EQ(platform.screen_bytes, header + culture(*c.keys) + prompt) << c.clock;
  }
}

// The seed is 1 here as well, but without -u the profile is rolled first, so the aspects get later
// rolls than in the tests that fix it.
TEST_F(DriverTest, RolledProfileDiceComeFirst) {
  EXPECT_EQ(run({}), 0);
  EXPECT_EQ(platform.screen_bytes, header + culture(keys_after_rolled_profile) + prompt);
}

TEST_F(DriverTest, LowerCaseYContinuesWithoutANewHeader) {
  platform.input = "yn";
  run({"-n2"});
  std::vector<std::string> parts = screens_at_waits();
  // Two waits cut the screen into three parts: the header, first batch and prompt; the second
  // batch and prompt; and nothing after the n.
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(parts[0].substr(0, header.size()), header);
  EXPECT_EQ(parts[1].find("HEADER"), std::string::npos);
  for (int batch = 0; batch < 2; ++batch) {
    const std::string& part = parts[static_cast<std::size_t>(batch)];
    EXPECT_EQ(part.substr(part.size() - prompt.size()), prompt);
    // Two cultures, each opened and closed by two empty lines.
    std::size_t count = 0;
    // The first key of a culture begins with ic, and neither HEADER nor PROMPT contains it, so its
    // occurrences count the cultures.
    for (std::size_t at = part.find("ic"); at != std::string::npos; at = part.find("ic", at + 1))
      ++count;
    EXPECT_EQ(count, 2u);
    // Five line breaks meet between two cultures: one ends the last key, two close the first
    // culture and two open the second.
    EXPECT_NE(part.find("\r\n\r\n\r\n\r\n\r\nic"), std::string::npos);
  }
  EXPECT_EQ(parts[2], "");
}

TEST_F(DriverTest, AnyOtherKeyEnds) {
  // The zero byte needs the counted constructor, since a literal "\0" would make an empty string,
  // which stands here for ended input.
  for (std::string key : std::vector<std::string>{"Y", "n", "\r", "\n", " ", "\x1b",
                                                  std::string(1, '\0'), "\xff", ""}) {
    platform.screen_bytes.clear();
    platform.waits.clear();
    // The y behind each key would be read if the key were skipped or taken as a yes, and there
    // would then be more than one wait.
    platform.input = key.empty() ? "" : key + "y";  // empty: input has ended
    EXPECT_EQ(run({"-u"}), 0);
    EXPECT_EQ(platform.waits.size(), 1u) << testing::PrintToString(key);
  }
}

TEST_F(DriverTest, ZeroCulturesPerBatch) {
  platform.input = "yyn";
  // Each of these counts comes to zero or less, so write_batch writes nothing, yet a prompt still
  // follows each empty batch: y, y and n give three prompts under one header.
  for (const char* count : {"-n0", "-n", "-nabc", "-n-2"}) {
    platform.screen_bytes.clear();
    platform.waits.clear();
    platform.input = "yyn";
    run({count});
    EXPECT_EQ(platform.screen_bytes, header + prompt + prompt + prompt) << count;
  }
}

// The queued y keys stay unread, since another_batch_wanted returns before it prompts when a
// report is open. The dice are not seeded again between cultures, so the second one has a key list
// of its own.
TEST_F(DriverTest, ReportFileGetsOneBatchAndNoPrompt) {
  platform.input = "yyy";
  EXPECT_EQ(run({"-orep", "-u", "-n2"}), 0);
  EXPECT_EQ(platform.written["rep"],
            header + culture(keys_from_seed_one) + culture(keys_of_second_from_seed_one));
  EXPECT_EQ(platform.screen_bytes, platform.written["rep"]);
  EXPECT_TRUE(platform.waits.empty());
}

TEST_F(DriverTest, SilentReportLeavesTheScreenEmpty) {
  // Both orders are tried, since -s may be read before there is a report file for it to act on.
  for (std::vector<std::string> arguments :
       {std::vector<std::string>{"-s", "-orep"}, {"-orep", "-s"}}) {
    platform.screen_bytes.clear();
    run(arguments);
    EXPECT_EQ(platform.screen_bytes, "");
    EXPECT_EQ(platform.written["rep"].substr(0, header.size()), header);
  }
}

TEST_F(DriverTest, FailedReportGoesOnOnTheScreen) {
  platform.uncreatable = {"bad"};
  // The line feed answers the ENTER wait after the failure message, and the n declines another
  // batch.
  platform.input = "\nn";
  run({"-obad", "-s", "-u"});
  std::vector<std::string> parts = screens_at_waits();
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(parts[0], "NO REPORT\r\n\r\n\r\n\r\nENTER\r\n\r\n\r\n");
  // Although -s was given, the screen still gets everything, because no report file is open to
  // take the output instead.
  EXPECT_EQ(parts[1], header + culture(keys_from_seed_one) + prompt);
  EXPECT_FALSE(platform.waits[0].for_key);
  EXPECT_TRUE(platform.waits[1].for_key);
}

// When the screen output goes elsewhere than the terminal the waits read
// from, the texts of each prompt are shown there as well, and the screen
// gets what it always gets.
TEST_F(DriverTest, PromptsAreShownOnTheTerminalOfTheWaits) {
  // The keys answer the waits in order. The shown text is what the prompt terminal must get, which
  // leaves out the header, the cultures and the text of the help.
  struct Case {
    std::vector<std::string> arguments;
    std::string keys;
    std::string shown;
  };
  const std::string cannot_create = "NO REPORT\r\n\r\n\r\n\r\nENTER\r\n\r\n\r\n";
  const Case cases[] = {
      {{"-n0"}, "yyn", prompt + prompt + prompt},
      {{"-u"}, "n", prompt},
      {{"-h"}, "\n", "\r\n\r\nENTER\r\n\r\n\r\n"},
      {{"-obad", "-n0"}, "\nn", cannot_create + prompt},
      {{"-obad", "-h"}, "\n\n", cannot_create + "\r\n\r\nENTER\r\n\r\n\r\n"},
      {{"-orep", "-n2"}, "", ""},
      {{"-orep", "-h"}, "", ""},
  };
  platform.uncreatable = {"bad"};
  for (const Case& c : cases) {
    // The first run, without a separate terminal, yields the screen bytes that the second run must
    // repeat when prompts go to both places.
    platform.separate_prompt_terminal = false;
    platform.screen_bytes.clear();
    platform.input = c.keys;
    run(c.arguments);
    const std::string screen = platform.screen_bytes;
    platform.separate_prompt_terminal = true;
    platform.screen_bytes.clear();
    platform.prompt_terminal_bytes.clear();
    platform.input = c.keys;
    run(c.arguments);
    EXPECT_EQ(platform.prompt_terminal_bytes, c.shown) << testing::PrintToString(c.arguments);
    EXPECT_EQ(platform.screen_bytes, screen) << testing::PrintToString(c.arguments);
  }
}

TEST_F(DriverTest, ReportOnTheLoadedStringFileIsRefused) {
  const std::string bytes = platform.files["culture.str"];
  // The alias leads to the same file under another name, so comparing names alone would not catch
  // the second case.
  platform.links["alias"] = "culture.str";
  for (const char* name : {"-oculture.str", "-oalias"}) {
    platform.screen_bytes.clear();
    platform.input = "\nn";
    run({name, "-n0"});
    EXPECT_EQ(platform.screen_bytes, "NO REPORT\r\n\r\n\r\n\r\nENTER\r\n\r\n\r\n" + header + prompt)
        << name;
    EXPECT_EQ(platform.files["culture.str"], bytes);
    EXPECT_TRUE(platform.written.empty());
  }
}

// A report file that loses bytes, in a write or at its close, fails the
// run once it is over, and the screen and the file get what they always
// get.
TEST_F(DriverTest, ReportThatLosesBytesFailsTheRun) {
  // With unclosable the loss shows only at the close. outputs_written learns of it because it
  // calls finish on the report before it asks whether the output failed.
  struct Case {
    const char* name;
    bool unwritable;
    bool unclosable;
    int status;
    std::string errors;
  };
  const Case cases[] = {
      {"written", false, false, 0, ""},
      {"unwritable", true, false, 1,
       "culture: cannot write the report file \"rep\": No space left on device\n"},
      {"unclosable", false, true, 1,
       "culture: cannot write the report file \"rep\": Input/output error\n"},
  };
  for (const Case& c : cases) {
    platform.unwritable.clear();
    platform.unclosable.clear();
    if (c.unwritable) platform.unwritable = {"rep"};
    if (c.unclosable) platform.unclosable = {"rep"};
    platform.screen_bytes.clear();
    platform.error_bytes.clear();
    platform.written.clear();
    EXPECT_EQ(run({"-orep", "-n1", "-u"}), c.status) << c.name;
    EXPECT_EQ(platform.error_bytes, c.errors) << c.name;
    EXPECT_EQ(platform.screen_bytes, header + culture(keys_from_seed_one)) << c.name;
    EXPECT_TRUE(platform.waits.empty()) << c.name;
  }
}

TEST_F(DriverTest, LoadFailure) {
  // The empty string stands for a missing file. None of the others holds a carriage return and
  // line feed together, and they fail to load even with entries in them, while the lone "\r\n" of
  // the next test loads.
  for (std::string bytes : {std::string(), std::string("\n"), std::string(":zz0:x\n:zz1:y\n"),
                            std::string(":zz0:no line end")}) {
    platform.files.clear();
    if (!bytes.empty()) set_string_file(bytes);
    platform.screen_bytes.clear();
    platform.waits.clear();
    platform.written.clear();
    // Loading comes before the options are read, so neither the report file nor the help appears,
    // though both are asked for.
    EXPECT_EQ(run({"-orep", "-h"}), 1);
    EXPECT_EQ(platform.screen_bytes, load_failure) << testing::PrintToString(bytes);
    ASSERT_EQ(platform.waits.size(), 1u);
    EXPECT_TRUE(platform.waits[0].for_key);
    EXPECT_TRUE(platform.written.empty());
  }
}

// One empty line is a string file: it loads, and every lookup falls back.
TEST_F(DriverTest, FileWithoutEntriesPrintsTheBuiltInMessage) {
  set_string_file("\r\n");
  run({"-u", "-n1"});
  std::string missing = "Error: String not Found\r\n";
  std::string expected = "\r\n\r\n" + missing + "\r\n\r\n";
  // There is no zz3 entry either, so the header, each aspect and the prompt all come out as the
  // built-in message, aspect_count + 2 times in all.
  for (std::size_t i = 0; i < aspect_count; ++i) expected += missing;
  expected += "\r\n\r\n" + missing;
  EXPECT_EQ(platform.screen_bytes, expected);
}

// The zz3 text replaces each aspect, while zz0 and zz1 are found and print as usual.
TEST_F(DriverTest, MissingAspectsPrintTheNotFoundText) {
  set_string_file(string_file({":zz0:HEADER", ":zz1:PROMPT", ":zz3:MISSING"}));
  run({"-u"});
  std::string expected = header + "\r\n\r\n";
  for (std::size_t i = 0; i < aspect_count; ++i) expected += "MISSING\r\n";
  EXPECT_EQ(platform.screen_bytes, expected + "\r\n\r\n" + prompt);
}

TEST_F(DriverTest, HelpEndsTheRunWithoutCultures) {
  set_string_file(key_echo_file() + string_file({":hp:HELP"}));
  platform.input = "\n";
  // Neither the count before -h nor the profile after it brings out a culture, and a run that ends
  // with the help still exits with 0.
  EXPECT_EQ(run({"-n5", "-h", "-u"}), 0);
  EXPECT_EQ(platform.screen_bytes, "HELP\r\n\r\n\r\nENTER\r\n\r\n\r\n");
  ASSERT_EQ(platform.waits.size(), 1u);
  EXPECT_FALSE(platform.waits[0].for_key);
}

TEST_F(DriverTest, HelpIntoAReport) {
  set_string_file(key_echo_file() + string_file({":hp:HELP"}));
  // Although -h comes first, the report gets the help too, so the help is printed only after the
  // later -o has taken effect. With a report open there is no ENTER wait.
  run({"-h", "-orep"});
  EXPECT_EQ(platform.screen_bytes, "HELP\r\n");
  EXPECT_EQ(platform.written["rep"], "HELP\r\n");
  EXPECT_TRUE(platform.waits.empty());
}

TEST_F(DriverTest, FailedReportAndHelpWaitTwice) {
  platform.uncreatable = {"bad"};
  // The first wait follows the failure message and the second the help. The string file has no hp
  // entry here, so the help comes out as the zz3 text MISSING.
  run({"-obad", "-h"});
  ASSERT_EQ(platform.waits.size(), 2u);
  EXPECT_FALSE(platform.waits[0].for_key);
  EXPECT_FALSE(platform.waits[1].for_key);
  EXPECT_EQ(platform.screen_bytes,
            "NO REPORT\r\n\r\n\r\n\r\nENTER\r\n\r\n\r\nMISSING\r\n\r\n\r\nENTER\r\n\r\n\r\n");
}

TEST_F(DriverTest, ManyArgumentsAndLongValues) {
  std::vector<std::string> arguments(1000, "-u" + std::string(10000, 'Z'));
  // Ten thousand zeros and a 1 still read as 1, so a single culture is written.
  arguments.push_back("-n" + std::string(10000, '0') + "1");
  run(arguments);
  // Tech level Z is above 8: pm gains 3 over the worked keys.
  std::vector<std::string> keys = keys_from_seed_one;
  keys[2] = "pm7";
  EXPECT_EQ(platform.screen_bytes, header + culture(keys) + prompt);
}

}  // namespace
}  // namespace control
