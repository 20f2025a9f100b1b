// The built program under hostile string files, arguments and streams.
// Every case checks what the program does byte for byte: runs are seeded
// through CULTURE_SEED, and where the output holds cultures it is compared
// with an in-process run over the memory platform.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "console/console.h"
#include "control/driver.h"
#include "process.h"
#include "strings/entries.h"
#include "strings/keys.h"
#include "support/memory_platform.h"
#include "test_support.h"

namespace {

using test_support::Launch;
using test_support::Outcome;
using test_support::TempDir;

const std::string load_failure = "\r\nError: Cannot load CULTURE.STR text file!\r\n\r\n";
const std::string header = "\r\n\r\nHEADER\r\n";
const std::string prompt = "PROMPT\r\n";
const std::string help_wait = "\r\n\r\nENTER\r\n\r\n\r\n";
const std::string cannot_create = "NO REPORT\r\n\r\n\r\n\r\nENTER\r\n\r\n\r\n";
const std::string not_found = "Error: String not Found\r\n";

// What standard error says when the string file in the current directory
// does not load.
std::string cannot_load(const std::string& reason) {
  return "culture: cannot load \"culture.str\": " + reason +
         "\nculture: culture-check \"culture.str\" tells more\n";
}

std::string report_not_created(const std::string& name, const std::string& reason) {
  return "culture: cannot create the report file \"" + name + "\": " + reason + "\n";
}

std::string fixture_file() {
  return test_support::key_echo_file() + test_support::string_file({":hp:HELP", ":ha:HA"});
}

// A string file of exactly size bytes: the header and prompt entries,
// comment lines as filler, and a second header entry as its last line, so
// that the header shows whether the file was read to its end.
std::string file_of_size(std::size_t size) {
  std::string head = ":zz0:HEADER\r\n:zz1:PROMPT\r\n";
  std::string tail = ":zz0:END\r\n";
  std::string filler;
  std::size_t room = size - head.size() - tail.size();
  while (room > 0) {
    std::size_t line = std::min<std::size_t>(room, 80);
    if (room - line == 1) --line;  // every line needs its CR LF
    filler += line == 2 ? std::string("\r\n") : "#" + std::string(line - 3, '-') + "\r\n";
    room -= line;
  }
  return head + filler + tail;
}

std::string file_of_lines(std::size_t lines) {
  std::string file = ":zz0:HEADER\r\n:zz1:PROMPT\r\n";
  for (std::size_t i = 3; i < lines; ++i) file += "#\r\n";
  return file + ":zz0:END\r\n";
}

// Every run of the built program is seeded with this, so that its bytes
// can be compared with an in-process run from a clock of the same value.
constexpr std::int64_t fixed_seed = 4242;

// The screen of an in-process run with the same string file, arguments
// and keys.
std::string in_process_screen(const std::string& file, const std::vector<std::string>& arguments,
                              const std::string& keys) {
  console::MemoryPlatform platform;
  platform.files[strings::string_file_name] = file;
  platform.input = keys;
  platform.clock = fixed_seed;
  test_support::run_in_process(platform, arguments);
  return platform.screen_bytes;
}

class HostileRun : public ::testing::Test {
 protected:
  HostileRun() { dir.write("culture.str", fixture_file()); }

  // A run that ends by itself with the status, 0 by default, and writes
  // errors, nothing by default, on standard error.
  Outcome run(Launch launch, const std::string& errors = "", int status = 0) {
    launch.environment.emplace_back("CULTURE_SEED", std::to_string(fixed_seed));
    Outcome outcome = test_support::run_culture_binary(dir.path(), launch);
    EXPECT_FALSE(outcome.timed_out);
    EXPECT_EQ(outcome.signal, 0);
    EXPECT_EQ(outcome.status, status);
    EXPECT_EQ(outcome.err, errors);
    return outcome;
  }

  // The bytes (a screen, or a report file that the screen matches) equal
  // the screen of an in-process run on the given file, arguments and keys.
  void expect_screen_of_a_run(const std::string& screen, const std::string& file,
                              const std::vector<std::string>& arguments, const std::string& keys) {
    EXPECT_EQ(screen, in_process_screen(file, arguments, keys));
  }

  TempDir dir;
};

// Files the program refuses; no option is acted on then.
TEST_F(HostileRun, StringFilesThatDoNotLoad) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string reason;
  };
  const std::string no_cr_lf = "no lines, because line ends must be CR LF";
  const Case cases[] = {
      {"empty", "", "the file is empty"},
      {"LF-only lines", ":zz0:HEADER\n:zz1:PROMPT\n", no_cr_lf},
      {"no line end at all", ":zz0:HEADER", no_cr_lf},
      {"one byte over 1 MiB", file_of_size(1024 * 1024 + 1), "larger than 1,048,576 bytes"},
  };
  for (const Case& c : cases) {
    dir.write("culture.str", c.bytes);
    Outcome outcome = run({{"-orep", "-h"}}, cannot_load(c.reason), 1);
    EXPECT_EQ(outcome.out, load_failure) << c.what;
    EXPECT_EQ(dir.read("rep"), "<missing>") << c.what;
  }
}

TEST_F(HostileRun, StringFileThatIsNoRegularFile) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    void (*make)(const fs::path& at);
    const char* reason;
  };
  const Case cases[] = {
      {"directory", [](const fs::path& at) { fs::create_directory(at); }, "Is a directory"},
      {"dangling symbolic link", [](const fs::path& at) { fs::create_symlink("nowhere", at); },
       "No such file or directory"},
      {"FIFO", [](const fs::path& at) { mkfifo(at.c_str(), 0600); }, "not a regular file"},
      {"link to a device", [](const fs::path& at) { fs::create_symlink("/dev/zero", at); },
       "not a regular file"},
  };
  for (const Case& c : cases) {
    fs::path at = dir.file("culture.str");
    fs::remove(at);
    c.make(at);
    EXPECT_EQ(run({{"-n0"}}, cannot_load(c.reason), 1).out, load_failure) << c.what;
  }
}

// Refused from its size alone: the program never holds the file, which a
// load would have to.
TEST_F(HostileRun, FiftyMegabyteFileFailsAtOnce) {
  dir.write("culture.str", fixture_file());
  constexpr long file_kb = 50 * 1024;
  ASSERT_EQ(truncate(dir.file("culture.str").c_str(), file_kb * 1024), 0);
  Launch launch{{"-n0"}};
  launch.measure_memory = true;
  Outcome outcome = run(launch, cannot_load("larger than 1,048,576 bytes"), 1);
  EXPECT_EQ(outcome.out, load_failure);
  EXPECT_GT(outcome.peak_memory_kb, 0);
  EXPECT_LT(outcome.peak_memory_kb, file_kb);
}

// Files up to 1 MiB load whole, whatever their number of lines.
TEST_F(HostileRun, LargeFilesLoadWhole) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"32,767 bytes", file_of_size(32767)}, {"32,768 bytes", file_of_size(32768)},
      {"1 MiB", file_of_size(1024 * 1024)},  {"599 lines", file_of_lines(599)},
      {"600 lines", file_of_lines(600)},     {"20,000 lines", file_of_lines(20000)},
  };
  ASSERT_EQ(cases[0].bytes.size(), 32767u);
  ASSERT_EQ(cases[2].bytes.size(), 1024u * 1024u);
  ASSERT_EQ(std::count(cases[4].bytes.begin(), cases[4].bytes.end(), '\r'), 600);
  for (const Case& c : cases) {
    dir.write("culture.str", c.bytes);
    EXPECT_EQ(run({{"-n0"}}).out, header + "END\r\n" + prompt) << c.what;
  }
}

// Lines of CRs alone: the file loads and defines nothing, so every lookup
// prints the built-in message.
TEST_F(HostileRun, OnlyCarriageReturns) {
  std::string expected = "\r\n\r\n" + not_found + "\r\n\r\n";
  for (std::size_t i = 0; i < strings::aspect_count; ++i) expected += not_found;
  expected += "\r\n\r\n" + not_found;
  for (std::size_t count : {1u, 2u, 1001u}) {
    dir.write("culture.str", std::string(count, '\r'));
    EXPECT_EQ(run({}).out, expected) << count;
  }
}

TEST_F(HostileRun, ZeroAndControlZBytesInsideLines) {
  using namespace std::string_literals;
  dir.write("culture.str", ":zz0:HE\0AD\r\n:zz0:x\x1ay\r\n:z\0z1:NOT\r\n:zz1:PROMPT\r\n"s);
  EXPECT_EQ(run({{"-n0"}}).out, "\r\n\r\nHE\r\nx\x1ay\r\nPROMPT\r\n");
}

TEST_F(HostileRun, RandomBinaryStringFiles) {
  std::mt19937 random(20240601);
  for (int round = 0; round < 4; ++round) {
    std::string bytes(4096, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random() & 0xff);
    dir.write("culture.str", bytes);
    Outcome outcome = run({{"-n2"}, "yn"});
    expect_screen_of_a_run(outcome.out, bytes, {"-n2"}, "yn");
  }
}

TEST_F(HostileRun, LongOptionValues) {
  // Ten thousand nines are -1 modulo 2 to the 16th: no cultures.
  EXPECT_EQ(run({{"-n" + std::string(10000, '9')}},
                "culture: -n" + std::string(20, '9') +
                    "... counts as -1, so there are no cultures per batch\n")
                .out,
            header + prompt);
  // Only the first two characters of a topic are matched.
  EXPECT_EQ(run({{"-hha" + std::string(9998, 'x')}, "\n"}).out, "HA\r\n" + help_wait);
  // A name no file system takes: the failure report, one byte of input for
  // the wait, and on with the screen.
  Outcome report = run({{"-o" + std::string(10000, 'r'), "-n0"}, "xn"},
                       report_not_created(std::string(300, 'r') + "...", "File name too long"), 1);
  EXPECT_EQ(report.out, cannot_create + header + prompt);
}

TEST_F(HostileRun, LongProfileKeepsNineCharacters) {
  std::string profile = "C73A957-C";
  Outcome outcome = run({{"-u" + profile + std::string(9991, '9')}});
  expect_screen_of_a_run(outcome.out, fixture_file(), {"-u" + profile}, "");
}

// Each kind of skipped argument is told once, for the first of its kind.
TEST_F(HostileRun, ThousandArguments) {
  std::vector<std::string> arguments;
  const char* junk[] = {"x", "-", "-N5", "-S", "--", "-q", "-n7", "-u", ""};
  for (int i = 0; arguments.size() < 999; ++i) arguments.push_back(junk[i % 9]);
  arguments.push_back("-n0");
  const std::string notes =
      "culture: \"x\" is skipped: options begin with a hyphen and take their values attached, "
      "as in -n5\n"
      "culture: \"-\" is skipped: the options are -s, -n, -u, -o and -h; culture -h shows the "
      "help\n"
      "culture: \"-N5\" is skipped: options are lower case; type \"-n5\"\n";
  EXPECT_EQ(run({arguments}, notes).out, header + prompt);
}

TEST_F(HostileRun, SameReportNameTwice) {
  Outcome outcome = run({{"-orep", "-orep", "-n2"}});
  EXPECT_EQ(dir.read("rep"), outcome.out);
  expect_screen_of_a_run(outcome.out, fixture_file(), {"-orep", "-n2"}, "");
}

TEST_F(HostileRun, ReportFilesThatCannotBeCreated) {
  std::filesystem::create_directory(dir.file("sub"));
  struct Case {
    std::string name;
    std::string errors;
  };
  const Case cases[] = {
      {"sub", report_not_created("sub", "Is a directory")},
      {"missing/rep", report_not_created("missing/rep", "No such file or directory")},
      {"", "culture: -o takes its file name attached, as in -oreport.txt\n"},
  };
  for (const auto& [name, errors] : cases) {
    Outcome outcome = run({{"-o" + name, "-n0"}, "xn"}, errors, 1);
    EXPECT_EQ(outcome.out, cannot_create + header + prompt) << name;
  }
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("sub")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("missing")));
}

// Every write to /dev/full fails; the screen still gets everything, and
// the run fails at its end.
TEST_F(HostileRun, ReportOnAFullDevice) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  const std::string lost =
      "culture: cannot write the report file \"/dev/full\": No space left on device\n";
  Outcome outcome = run({{"-o/dev/full", "-n2"}}, lost, 1);
  expect_screen_of_a_run(outcome.out, fixture_file(), {"-orep", "-n2"}, "");
  EXPECT_EQ(run({{"-s", "-o/dev/full", "-n2"}}, lost, 1).out, "");
}

// The report file loses nothing when the screen cannot be written.
TEST_F(HostileRun, StandardOutputThatFailsOrIsClosed) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  Launch full{{"-orep", "-n3"}};
  full.stdout_file = "/dev/full";
  run(full, "culture: cannot write to standard output: No space left on device\n", 1);
  expect_screen_of_a_run(dir.read("rep"), fixture_file(), {"-n3", "-orep"}, "");
  Launch closed{{"-n3"}, "yyn"};
  closed.close_stdout = true;
  closed.close_stdin = true;
  run(closed);
}

// Like `culture -n500 | head -c 1`.
TEST_F(HostileRun, PipeClosedAfterOneByte) {
  Launch launch{{"-n500"}, "yyy"};
  launch.read_at_most = 1;
  EXPECT_EQ(run(launch).out, "\r");
  Launch report{{"-orep", "-n50"}};
  report.read_at_most = 1;
  EXPECT_EQ(run(report).out, "\r");
  expect_screen_of_a_run(dir.read("rep"), fixture_file(), {"-orep", "-n50"}, "");
}

// Closed standard input and input that has ended answer every wait the
// same way: a key other than y, an Enter.
TEST_F(HostileRun, EndOfInputAtEveryWait) {
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    std::string screen;
    std::string errors;
    int status = 0;
  };
  std::filesystem::create_directory(dir.file("sub"));
  const std::string sub_fails = report_not_created("sub", "Is a directory");
  const Case cases[] = {
      {"continue prompt", {"-n0"}, header + prompt, ""},
      {"help listing", {"-h"}, "HELP\r\n" + help_wait, ""},
      {"failed report, then the prompt",
       {"-osub", "-n0"},
       cannot_create + header + prompt,
       sub_fails,
       1},
      {"failed report and help",
       {"-osub", "-h"},
       cannot_create + "HELP\r\n" + help_wait,
       sub_fails,
       1},
  };
  for (bool closed : {false, true})
    for (const Case& c : cases) {
      Launch launch{c.arguments};
      launch.close_stdin = closed;
      EXPECT_EQ(run(launch, c.errors, c.status).out, c.screen)
          << c.what << (closed ? ", closed" : ", ended");
    }
  TempDir empty;
  for (bool closed : {false, true}) {
    Launch launch;
    launch.close_stdin = closed;
    Outcome outcome = test_support::run_culture_binary(empty.path(), launch);
    EXPECT_EQ(outcome.out, load_failure);
    EXPECT_EQ(outcome.status, 1);
  }
}

}  // namespace
