// Tests of the built culture-worlds: its cultures against the built
// culture's, and output that cannot be written.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "process.h"
#include "worlds/world_seed.h"

namespace {

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CULTURE_TESTS_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define CULTURE_TESTS_ASAN 1
#endif

// The address space a run is held to where it must not grow with its
// input; none under AddressSanitizer, whose shadow memory needs terabytes
// of it.
#ifdef CULTURE_TESTS_ASAN
constexpr unsigned long long small_memory = 0;
#else
constexpr unsigned long long small_memory = 64ull << 20;
#endif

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
  EXPECT_EQ(outcome.err,
            "culture-worlds: standard input: the list holds no world; the document has none from "
            "it\n");
  EXPECT_EQ(outcome.out, "{\"seed\":0,\"string_file\":\"culture.str\",\"worlds\":[]}\n");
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

// Lists read from anything readable.  What the bytes of a list say about
// it, the same whether the list is named or comes on standard input:
// problems give status 1, warnings leave it 0.
TEST_F(WorldsBinaryTest, ListsNamedForWhatTheyAre) {
  using namespace std::string_literals;
  const std::string utf8 = " text; save it as UTF-8 (or ASCII) text\n";
  struct Case {
    std::string bytes;
    int status;
    std::string said;  // after "culture-worlds: NAME"
  } cases[] = {
      {"UWP\tName\rA788899-C\tRegina\r", 1,
       ": the line ends are CR only (as old Mac OS wrote them); save the list with LF or CR LF "
       "line ends\n"},
      {"\xff\xfeU\0W\0P\0\n\0"s, 1,
       ": the list is UTF-16 (little-endian, with a byte-order mark)" + utf8},
      {"\0U\0W\0P\0\n"s, 1, ": the list is UTF-16 (big-endian)" + utf8},
      {"\xff\xfe\0\0U\0\0\0\n\0\0\0"s, 1,
       ": the list is UTF-32 (little-endian, with a byte-order mark)" + utf8},
      {"\0\0\0U\0\0\0\n"s, 1, ": the list is UTF-32 (big-endian)" + utf8},
      {"A788899-C Re\0gina\n"s, 1, ":1: the line holds a NUL byte: this is no text list\n"},
      {"Name,Hex,UWP\nRegina,0101,A788899-C\n", 1,
       ":1: the line holds commas and no tab, as a comma-separated file would; save the list "
       "tab-separated\n"},
      {"", 0, ": the list holds no world; the document has none from it\n"},
      {"# exported\nName\tUWP\n", 0,
       ": the list has a header and no world; the document has none from it\n"},
      {"A788899-C Regina\nC73A957-C Twin\nA788899-C Regina\nC73A957-C Twin\n", 0,
       ":3: the row repeats line 1; both are written\nculture-worlds: NAME:4: the row repeats "
       "line 2; both are written\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    dir.write("list", c.bytes);
    auto expected = [&c](const std::string& name) {
      std::string said = "culture-worlds: " + name + c.said;
      for (std::size_t at = said.find("NAME"); at != std::string::npos; at = said.find("NAME"))
        said.replace(at, 4, name);
      return said;
    };
    Outcome named = worlds({{"list"}});
    EXPECT_EQ(named.status, c.status);
    EXPECT_EQ(named.err, expected("list"));
    Outcome piped = worlds({{}, c.bytes});
    EXPECT_EQ(piped.status, c.status);
    EXPECT_EQ(piped.err, expected("standard input"));
    EXPECT_EQ(piped.out, named.out);
  }
}

// Standard input is copied to a temporary file as it is read, and reading
// stops where it is plainly no list: an endless input ends at once, and a
// huge line costs no more memory on standard input than in a named file.
TEST_F(WorldsBinaryTest, StandardInputTakesLittleMemory) {
  Launch zeros;
  zeros.stdin_file = "/dev/zero";
  zeros.memory_limit = small_memory;
  Outcome outcome = worlds(zeros);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.signal, 0);
  EXPECT_EQ(outcome.err,
            "culture-worlds: standard input:1: the line holds a NUL byte: this is no text list\n");

  Launch long_line{{}, std::string(std::size_t{100} << 20, 'a')};
  long_line.memory_limit = small_memory;
  outcome = worlds(long_line);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.signal, 0);
  EXPECT_EQ(outcome.err, "culture-worlds: standard input:1: the line is longer than 65536 bytes\n");
  EXPECT_EQ(outcome.out, "");
}

// A FIFO, named or on standard input, is read as a pipe is; the writer is
// a child of the test, waited for by its process id.
TEST_F(WorldsBinaryTest, FifoListsAreRead) {
  const std::string fifo = dir.file("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string list = dir.read("sector.tsv");
  Outcome named = worlds({{"--format=json", "sector.tsv"}});
  for (bool on_standard_input : {false, true}) {
    pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
      signal(SIGPIPE, SIG_IGN);
      int fd = open(fifo.c_str(), O_WRONLY);
      bool written =
          fd >= 0 && write(fd, list.data(), list.size()) == static_cast<ssize_t>(list.size());
      _exit(written ? 0 : 1);
    }
    Launch launch{{"--format=json"}};
    if (on_standard_input)
      launch.stdin_file = fifo;
    else
      launch.arguments.push_back("fifo");
    Outcome outcome = worlds(launch);
    // Should the run have ended before it opened the FIFO, a reader of the
    // test's own lets the writer end.
    int release = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    int status = -1;
    while (waitpid(writer, &status, 0) < 0 && errno == EINTR) {
    }
    if (release >= 0) close(release);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err,
              "culture-worlds: 2 worlds have unknown values (?) in their profiles; written with "
              "the profiles as given\n");
    EXPECT_EQ(outcome.out, named.out);
  }
}

// A list is open only while it is read.
TEST_F(WorldsBinaryTest, ManyListsUnderFewDescriptors) {
  constexpr int lists = 1100;
  Launch launch{{"--format=json"}};
  for (int i = 0; i < lists; ++i) {
    std::string name = "list" + std::to_string(i);
    dir.write(name, "Name\tHex\tUWP\nWorld " + std::to_string(i) + "\t0101\tA788899-C\n");
    launch.arguments.push_back(name);
  }
  launch.open_files_limit = 64;
  Outcome outcome = worlds(launch);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err, "");
  std::size_t worlds_written = 0;
  for (std::size_t at = outcome.out.find("\"name\":"); at != std::string::npos;
       at = outcome.out.find("\"name\":", at + 1))
    ++worlds_written;
  EXPECT_EQ(worlds_written, std::size_t{lists});
  EXPECT_NE(outcome.out.find("{\"name\":\"World 1099\""), std::string::npos);
}

}  // namespace
