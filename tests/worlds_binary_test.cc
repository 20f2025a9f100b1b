// Tests of the built culture-worlds: its cultures against the built
// culture's, and output that cannot be written, by it and by culture-check.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "process.h"
#include "worlds/world_seed.h"

namespace {

using test_support::Launch;
using test_support::Outcome;
using test_support::TempDir;

struct Listed {
  const char* name;
  const char* location;
  const char* profile;
};

// Names that repeat, a world without a name, profiles that take either
// pm bonus or none, and unknown values.
const Listed listed[] = {
    {"Ferr\xc3\xa9", "0101", "A788899-C"}, {"Twin", "0102", "C73A957-C"},
    {"Twin", "0103", "B000000-0"},         {"", "0104", "??????\?-?"},
    {"Half", "0105", "?100??\?-?"},        {"Crowd", "0106", "X02A9AA-8"},
};

class WorldsBinaryTest : public ::testing::Test {
 protected:
  WorldsBinaryTest() {
    dir.write("culture.str", shipped_string_file());
    std::string list = "# exported\nName\tHex\tUWP\n";
    for (const Listed& world : listed)
      list += std::string(world.name) + "\t" + world.location + "\t" + world.profile + "\n";
    dir.write("sector.tsv", list);
  }

  static std::string shipped_string_file() {
    std::ifstream in(CULTURE_SOURCE_DIR "/data/culture.str", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  Outcome worlds(Launch launch) {
    launch.program = CULTURE_WORLDS_BINARY;
    return test_support::run_culture_binary(dir.path(), launch);
  }
  Outcome culture(Launch launch) { return test_support::run_culture_binary(dir.path(), launch); }

  TempDir dir;
};

// Each world's culture is what culture -uPROFILE -n1 writes when its dice
// start from the world's seed: the report of such a run, less the report of
// a run without cultures, which is the separator and the header.
TEST_F(WorldsBinaryTest, EachCultureIsWhatCulturePrints) {
  Outcome header_run = culture({{"-s", "-oheader.txt", "-n0"}});
  ASSERT_EQ(header_run.status, 0);
  const std::string separator_and_header = dir.read("header.txt");
  ASSERT_TRUE(separator_and_header.starts_with("\r\n\r\n"));
  std::string expected = separator_and_header.substr(4);
  for (const Listed& world : listed) {
    std::uint16_t seed = worlds::world_seed(0, {world.location, world.name});
    Launch launch{{std::string("-u") + world.profile, "-n1", "-s", "-oworld.txt"}};
    launch.environment = {{"CULTURE_SEED", std::to_string(seed)}};
    ASSERT_EQ(culture(launch).status, 0);
    std::string report = dir.read("world.txt");
    ASSERT_TRUE(report.starts_with(separator_and_header)) << world.profile;
    std::string heading = *world.name ? std::string(world.name) + " (" + world.location + ")"
                                      : std::string(world.location);
    expected += heading + " " + world.profile + "\r\n" + report.substr(separator_and_header.size());
  }
  Outcome outcome = worlds({{"sector.tsv"}});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err,
            "culture-worlds: 2 worlds have unknown values (?) in their profiles; written with "
            "the profiles as given\n");
  EXPECT_EQ(outcome.out, expected);
}

TEST_F(WorldsBinaryTest, StandardInputAndNothingOnStandardError) {
  Outcome named = worlds({{"--format=json", "sector.tsv"}});
  Launch piped{{"--format=json"}, dir.read("sector.tsv")};
  Outcome outcome = worlds(piped);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, named.out);
  Launch closed{{"--format=json"}};
  closed.close_stdin = true;
  outcome = worlds(closed);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(outcome.out, "{\"seed\":0,\"string_file\":\"culture.str\",\"worlds\":[]}\n");
}

// A list without locations gives every world an empty location, which the
// JSON writes from an empty view: under the sanitizers a null pointer
// there must reach no memcpy.
TEST_F(WorldsBinaryTest, JsonOfAPlainList) {
  Outcome outcome = worlds({{"--format=json"}, "A788899-C Regina\n"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err, "");
  EXPECT_TRUE(outcome.out.starts_with(
      "{\"seed\":0,\"string_file\":\"culture.str\",\"worlds\":[\n"
      "{\"name\":\"Regina\",\"location\":\"\",\"profile\":\"A788899-C\",\"seed\":36576,"
      "\"aspects\":[{\"code\":\"ic\",\"value\":12,\"key\":\"ic12\",\"texts\":[\""))
      << outcome.out;
  EXPECT_TRUE(outcome.out.ends_with("\"]}]}\n]}\n")) << outcome.out;
}

// A standard output closed at start, or open only for reading, is one that
// cannot be written, as for sort: status 1 (2 for culture-check) and one
// line, not a silent success.
TEST_F(WorldsBinaryTest, StandardOutputClosedOrReadOnly) {
  dir.write("unwritable", "");
  dir.write("clean.tsv", "Name\tHex\tUWP\nRegina\t0101\tA788899-C\n");
  struct Case {
    const char* program;
    std::vector<std::string> arguments;
    int status;
    const char* err;
  };
  const Case cases[] = {
      {CULTURE_WORLDS_BINARY,
       {"clean.tsv"},
       1,
       "culture-worlds: cannot write standard output: Bad file descriptor\n"},
      {CULTURE_CHECK_BINARY,
       {"culture.str"},
       2,
       "culture-check: cannot write standard output: Bad file descriptor\n"},
  };
  for (const Case& c : cases) {
    for (bool closed : {true, false}) {
      Launch launch{c.arguments};
      launch.program = c.program;
      launch.close_stdout = closed;
      if (!closed) {
        launch.stdout_file = dir.file("unwritable");
        launch.stdout_read_only = true;
      }
      Outcome outcome = test_support::run_culture_binary(dir.path(), launch);
      EXPECT_EQ(outcome.status, c.status) << c.program << " closed: " << closed;
      EXPECT_EQ(outcome.err, c.err) << c.program << " closed: " << closed;
    }
  }
  EXPECT_EQ(dir.read("unwritable"), "");
}

// Hostile outputs: a full device, a reader that goes away, a folder that
// does not exist, a name that is a folder, the string file itself.
TEST_F(WorldsBinaryTest, OutputThatCannotBeWritten) {
  dir.write("sector.tsv", "Name\tHex\tUWP\nFerr\xc3\xa9\t0101\tA788899-C\n");
  Launch full{{"sector.tsv"}};
  full.stdout_file = "/dev/full";
  Outcome outcome = worlds(full);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, "culture-worlds: cannot write standard output: No space left on device\n");

  std::string many = "Name\tHex\tUWP\n";
  for (int i = 0; i < 3000; ++i) many += "W\t" + std::to_string(i) + "\tA788899-C\n";
  dir.write("many.tsv", many);
  Launch early{{"many.tsv"}};
  early.read_at_most = 100;
  outcome = worlds(early);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.signal, 0);
  EXPECT_EQ(outcome.err, "culture-worlds: cannot write standard output: Broken pipe\n");

  outcome = worlds({{"--output=missing/out.txt", "sector.tsv"}});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err,
            "culture-worlds: cannot create a file beside missing/out.txt: No such file or "
            "directory\n");

  outcome = worlds({{"--output=.", "sector.tsv"}});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_TRUE(outcome.err.starts_with("culture-worlds: cannot replace .: ")) << outcome.err;
  EXPECT_EQ(dir.read(".culture-worlds-new"), "<missing>");

  const std::string strings = dir.read("culture.str");
  outcome = worlds({{"--output=culture.str", "sector.tsv"}});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err,
            "culture-worlds: --output=culture.str names the string file culture.str; refused\n");
  EXPECT_EQ(dir.read("culture.str"), strings);
  EXPECT_EQ(outcome.out, "");
}

TEST_F(WorldsBinaryTest, OutputFileIsReplacedWhole) {
  dir.write("out.md", "old notes");
  Outcome outcome = worlds({{"--format=markdown", "--output=out.md", "sector.tsv"}});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(dir.read("out.md"), worlds({{"--format=markdown", "sector.tsv"}}).out);
  EXPECT_EQ(dir.read("out.md.culture-worlds-new"), "<missing>");
  dir.write("bad.tsv", "Name\tUWP\nx\tnot one\n");
  outcome = worlds({{"--format=markdown", "--output=out.md", "--profile-column=UWP", "bad.tsv"}});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(dir.read("out.md.culture-worlds-new"), "<missing>");
  EXPECT_NE(dir.read("out.md"), "old notes");
}

}  // namespace
