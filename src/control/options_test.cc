/*
 * Runs parse_options on a test platform and checks the settings, screen bytes, waits and report
 * files that result; read_count is also tested by itself. The fixture holds one run per test, so
 * settings carry over from one parse to the next within a test. Most options take effect as they
 * are met, while silence and the help listing are settled after the last argument, which is why
 * some rows put -s or -h before -o.
 */
#include "control/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/output.h"
#include "generation/profile.h"
#include "test_support.h"

namespace control {
namespace {

using test_support::string_file;

class OptionsTest : public test_support::PlatformTest {
 protected:
  OptionsTest() {
    // The keys hp and hpx share their first two characters, so one help topic lists both HELP and
    // MORE.
    set_string_file(string_file(
        {":zz3:MISSING", ":zz4:NO REPORT", ":zz5:ENTER", ":hp:HELP", ":hpx:MORE", ":xy:XY"}));
    EXPECT_TRUE(build_entry_table(run));
  }
  const RunSettings& settings() const { return run.settings; }
  // The pointers in argv point into arguments, which lives until the call returns. The first entry
  // stands for the program name, which parse_options skips.
  std::int16_t parse(std::vector<std::string> arguments) {
    std::vector<const char*> argv{"culture"};
    for (const std::string& a : arguments) argv.push_back(a.c_str());
    return parse_options(run, static_cast<int>(argv.size()), argv.data());
  }

  CultureRun run{platform};
};

TEST(ReadCount, Table) {
  struct Case {
    const char* text;
    int count;
  };
  // Just one sign is taken, so --3 and +-3 stop before any digit and give 0. -32769 wraps to 65536
  // - 32769 = 32767.
  for (Case c : {Case{"", 0},
                 {"5", 5},
                 {"5x", 5},
                 {"abc", 0},
                 {"0", 0},
                 {"-2", -2},
                 {"+7", 7},
                 {" \t\n\v\f\r12", 12},
                 {"--3", 0},
                 {"+-3", 0},
                 {"32767", 32767},
                 {"32768", -32768},
                 {"65536", 0},
                 {"65537", 1},
                 {"-32769", 32767},
                 {"99999999999999999999", -1},
                 {"1 2", 1}})
    EXPECT_EQ(read_count(c.text), c.count) << c.text;
}

// 10^k is a multiple of 2^16 from k = 16 on, so ten thousand nines,
// 10^10000 - 1, leave -1 modulo 2^16.
TEST(ReadCount, HugeValuesWrapWithoutOverflow) {
  EXPECT_EQ(read_count(std::string(10000, '9').c_str()), -1);
  // The digits alone leave 65535, and negating that modulo 2^16 gives 1.
  EXPECT_EQ(read_count(("-" + std::string(10000, '9')).c_str()), 1);
}

TEST_F(OptionsTest, CountAndIgnoredArguments) {
  EXPECT_EQ(parse({"-n3", "n9", "-N7", "-", "--n8", "-S", "-H", "x"}), 0);
  EXPECT_EQ(settings().cultures_per_batch, 3);
  EXPECT_EQ(platform.screen_bytes, "");
  EXPECT_TRUE(platform.waits.empty());
  parse({"-n4", "-n"});
  EXPECT_EQ(settings().cultures_per_batch, 0);
}

TEST_F(OptionsTest, ProfileOverlays) {
  parse({"-uC73A957-C", "-uXY"});
  EXPECT_TRUE(settings().profile_fixed);
  std::string bytes;
  for (int p = 1; p <= 10; ++p) bytes += static_cast<char>(run.profile.at(p));
  // The second -u writes X, Y and a zero byte over C73 and leaves the other positions alone. The
  // length is given because the expected bytes contain zeros.
  EXPECT_EQ(bytes, std::string("XY\0A957-C\0", 10));
}

// The path that -u takes, for the programs that fix a profile per world.
TEST_F(OptionsTest, FixWorldProfileActsAsMinusU) {
  fix_world_profile(run, "C73A957-C");
  EXPECT_TRUE(settings().profile_fixed);
  EXPECT_EQ(run.profile.at(1), 'C');
  EXPECT_EQ(run.profile.at(9), 'C');
  EXPECT_EQ(run.profile.at(10), 0);
}

TEST_F(OptionsTest, SilentOnlyWithAnOpenReport) {
  struct Case {
    std::vector<std::string> arguments;
    bool silent;
  };
  const Case cases[] = {
      {{"-s"}, false},
      {{"-s", "-or"}, true},
      {{"-or", "-sx"}, true},
      {{"-s", "-obad"}, false},
  };
  for (const Case& c : cases) {
    platform.uncreatable = {"bad"};
    parse(c.arguments);
    EXPECT_EQ(settings().silent, c.silent) << testing::PrintToString(c.arguments);
    // The rows share one run, so a report left open would still count in the next row.
    close_report_file(run.settings);
  }
}

TEST_F(OptionsTest, FailedReportTellsAndWaitsForALine) {
  platform.uncreatable = {"bad"};
  EXPECT_EQ(parse({"-obad", "-n2"}), 0);
  // Each printed line gets a line break of its own: the text "\n\n" goes out as three breaks and
  // "\n" as two.
  EXPECT_EQ(platform.screen_bytes, "NO REPORT\r\n\r\n\r\n\r\nENTER\r\n\r\n\r\n");
  ASSERT_EQ(platform.waits.size(), 1u);
  EXPECT_FALSE(platform.waits[0].for_key);
  EXPECT_FALSE(settings().report_open);
  EXPECT_EQ(settings().cultures_per_batch, 2);
}

TEST_F(OptionsTest, EmptyReportNameFails) {
  parse({"-o"});
  EXPECT_FALSE(settings().report_open);
  EXPECT_EQ(platform.waits.size(), 1u);
}

// The last -o wins; the first file stays created and empty.
TEST_F(OptionsTest, SecondReportReplacesTheFirst) {
  // The help is listed after all arguments are handled, so it goes to the second file alone.
  parse({"-ofirst", "-osecond", "-h"});
  EXPECT_EQ(platform.written["first"], "");
  EXPECT_EQ(platform.written["second"], "HELP\r\nMORE\r\n");
}

TEST_F(OptionsTest, SecondReportThatFailsLeavesNoneOpen) {
  platform.uncreatable = {"bad"};
  // The first file is closed before the second is tried, so the failure leaves no report and -s
  // has no effect.
  parse({"-ofirst", "-obad", "-s"});
  EXPECT_FALSE(settings().report_open);
  EXPECT_FALSE(settings().silent);
}

TEST_F(OptionsTest, HelpListings) {
  struct Case {
    std::vector<std::string> arguments;
    std::string screen;
    std::size_t waits;
  };
  // The last -h wins. With a report open, even by a later -o, the listing has no prompt and no
  // wait.
  const Case cases[] = {
      {{"-h"}, "HELP\r\nMORE\r\n\r\n\r\nENTER\r\n\r\n\r\n", 1},
      {{"-hxyz"}, "XY\r\n\r\n\r\nENTER\r\n\r\n\r\n", 1},
      {{"-hq"}, "MISSING\r\n\r\n\r\nENTER\r\n\r\n\r\n", 1},
      {{"-hxy", "-hhp"}, "HELP\r\nMORE\r\n\r\n\r\nENTER\r\n\r\n\r\n", 1},
      {{"-h", "-or"}, "HELP\r\nMORE\r\n", 0},
      {{"-s", "-h", "-or"}, "", 0},
  };
  for (const Case& c : cases) {
    platform.screen_bytes.clear();
    platform.waits.clear();
    EXPECT_EQ(parse(c.arguments), 1);
    EXPECT_EQ(platform.screen_bytes, c.screen) << testing::PrintToString(c.arguments);
    EXPECT_EQ(platform.waits.size(), c.waits);
    close_report_file(run.settings);
  }
}

TEST_F(OptionsTest, LongHelpTopicIsCut) {
  std::string topic = "-hxy" + std::string(10000, 'q');
  // The topic is kept as xyqqq, whose first two characters still find XY.
  EXPECT_EQ(parse({topic}), 1);
  EXPECT_EQ(platform.screen_bytes.substr(0, 4), "XY\r\n");
}

}  // namespace
}  // namespace control
