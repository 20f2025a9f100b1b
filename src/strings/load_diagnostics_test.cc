/*
 * Runs the program on an in-memory platform whose string file is missing, unusable or failing at a
 * chosen step, and compares all of standard error. The environment each test sets fixes the search
 * order: current directory, HOME, XDG_DATA_DIRS, then the installed folder. A name that exists
 * ends the search even when its load fails, so the expected text has a not-found line for each
 * earlier name and none for later ones.
 */
#include "strings/load_diagnostics.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "test_support.h"

namespace control {
namespace {

using console::MemoryPlatform;

const std::string load_failure = "\r\nError: Cannot load CULTURE.STR text file!\r\n\r\n";
const std::string here = "culture.str";
const std::string home_copy = "/home/ref/.local/share/culture/culture.str";
const std::string system_copy = "/usr/share/culture/culture.str";
const std::string installed_copy = "/opt/culture/share/culture.str";

std::string not_found(const std::string& name) {
  return "culture: cannot load \"" + name + "\": not found\n";
}

// A name that exists but does not load yields two lines, the reason and a pointer to culture-check
// with that name; a search that finds nothing ends in one general line instead.
std::string failed(const std::string& name, const std::string& reason) {
  return "culture: cannot load \"" + name + "\": " + reason + "\nculture: culture-check \"" + name +
         "\" tells more\n";
}

struct Case {
  const char* what;
  std::string file;  // where the string file is, if anywhere
  std::string bytes;
  MemoryPlatform::Step failing = MemoryPlatform::Step::none;
  std::string errors;
};

// Googletest finds this through the namespace of Case, so it must stay beside it; a failure then
// shows the case's name instead of raw object bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

// A load failure changes nothing on the screen or in the waits; standard
// error tells which names were looked at, in order, and why each failed.
class LoadDiagnostics : public test_support::PlatformTest,
                        public ::testing::WithParamInterface<Case> {};

TEST_P(LoadDiagnostics, TellWhatWasTriedAndWhy) {
  const Case& c = GetParam();
  platform.environment_variables["HOME"] = "/home/ref";
  platform.environment_variables["XDG_DATA_DIRS"] = "/usr/share";
  platform.installed_dir = "/opt/culture/share";
  if (!c.file.empty()) platform.files[c.file] = c.bytes;
  if (c.failing != MemoryPlatform::Step::none) platform.failing_step[c.file] = c.failing;
  EXPECT_EQ(run({"-orep", "-n3"}), 1);
  EXPECT_EQ(platform.screen_bytes, load_failure);
  // Fatal, since the next line indexes the first wait; that wait must begin only once the whole
  // message is on the screen.
  ASSERT_EQ(platform.waits.size(), 1u);
  EXPECT_EQ(platform.waits[0].screen_bytes, load_failure.size());
  // No report is written, although -orep is given.
  EXPECT_TRUE(platform.written.empty());
  EXPECT_EQ(platform.error_bytes, c.errors);
}

using Step = MemoryPlatform::Step;

// The last argument turns what into part of the test's name, so each must be unique and hold no
// spaces or punctuation. TooLarge is 1,048,577 bytes, one over the limit, and is refused by its
// length before any byte is read.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadDiagnostics,
    ::testing::Values(
        Case{"Nowhere", "", "", Step::none,
             not_found(here) + not_found(home_copy) + not_found(system_copy) +
                 not_found(installed_copy) +
                 "culture: no string file found; culture-check FILE tells more about one\n"},
        Case{"LfOnlyHere", here, ":zz0:x\n", Step::none,
             failed(here, "no lines, because line ends must be CR LF")},
        Case{"EmptyHere", here, "", Step::none, failed(here, "the file is empty")},
        Case{"NoLineEndAtHome", home_copy, ":zz0:x", Step::none,
             not_found(here) + failed(home_copy, "no lines, because line ends must be CR LF")},
        Case{"UnreadableInTheSystemFolder", system_copy, ":zz0:x\r\n", Step::open,
             not_found(here) + not_found(home_copy) + failed(system_copy, "Permission denied")},
        Case{"ReadErrorWhereInstalled", installed_copy, ":zz0:x\r\n", Step::read,
             not_found(here) + not_found(home_copy) + not_found(system_copy) +
                 failed(installed_copy, "cannot be read: Input/output error")},
        Case{"TooLarge", here, std::string(1024 * 1024 + 1, '\r'), Step::none,
             failed(here, "larger than 1,048,576 bytes")}),
    [](const auto& param_info) { return std::string(param_info.param.what); });

// A name is shown whole up to 300 bytes, enough for any installed path, and
// cut there beyond, so that a runaway HOME cannot flood the terminal.
using LoadDiagnosticsOfLongNames = test_support::PlatformTest;

TEST_F(LoadDiagnosticsOfLongNames, AreCutAtThreeHundredBytes) {
  const std::string tail = "/.local/share/culture/culture.str";
  for (std::size_t length : {std::size_t{300}, std::size_t{301}}) {
    platform.error_bytes.clear();
    // The tail takes 33 bytes and the leading slash one, so 300 leaves 266 letters; 301 leaves
    // 267, and the shown name then loses its final r to the dots.
    const std::string home = "/" + std::string(length - tail.size() - 1, 'h');
    const std::string name = home + tail;
    ASSERT_EQ(name.size(), length);
    platform.environment_variables["HOME"] = home;
    platform.environment_variables["XDG_DATA_DIRS"] = "/usr/share";
    platform.installed_dir = "/opt/culture/share";
    EXPECT_EQ(run({"-n1"}), 1);
    const std::string shown = length <= 300 ? name : name.substr(0, 300) + "...";
    EXPECT_EQ(platform.error_bytes,
              not_found(here) + "culture: cannot load \"" + shown + "\": not found\n" +
                  not_found(system_copy) + not_found(installed_copy) +
                  "culture: no string file found; culture-check FILE tells more about one\n")
        << length;
  }
}

}  // namespace
}  // namespace control
