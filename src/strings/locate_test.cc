/*
 * Runs the program once per case over a made-up set of files, links and variables, and tells from
 * the header on the screen which copy was loaded. Each copy carries a label of its place, so a
 * wrong choice shows as a wrong label. A copy that exists but cannot be loaded must give the load
 * failure, not the header of the next copy.
 */
#include "strings/locate.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace strings {
namespace {

using test_support::string_file;

const std::string header = "\r\n\r\nHEADER\r\n";
const std::string load_failure = "\r\nError: Cannot load CULTURE.STR text file!\r\n\r\n";

// Which copy a run loaded shows in its header; help listings keep the run
// free of dice.
std::string file_with_header(const std::string& label) {
  return string_file({":zz0:" + label, ":zz1:PROMPT", ":zz3:MISSING", ":zz5:ENTER"});
}

struct Case {
  const char* what;
  std::map<std::string, std::string> files;
  // From the name of a link to its target.
  std::map<std::string, std::string> links;
  std::map<std::string, std::string> variables;
  std::string unreadable;
  std::string installed_dir;
  std::string screen;  // of a run with -n0 and the key n
};

const std::map<std::string, std::string> home_and_system = {
    {"/home/ref/.local/share/culture/culture.str", file_with_header("HOME")},
    {"/usr/share/culture/culture.str", file_with_header("SYSTEM")}};

// Takes the map by value, so home_and_system stays as it is for the other cases; a name already
// present gets the new bytes.
std::map<std::string, std::string> with(std::map<std::string, std::string> files,
                                        const std::string& name, const std::string& bytes) {
  files[name] = bytes;
  return files;
}

const std::string home = "/home/ref";

// The cases with an unloadable copy keep good ones at later places, so falling through would show
// a header: the dangling link exists by name though its target does not, and the copy under HOME
// must stay unused. The relative xdg folder does hold a file, so the HOME header proves that it
// was skipped, not missing.
std::vector<Case> cases() {
  return {
      {"current directory first",
       with(home_and_system, "culture.str", file_with_header("HERE")),
       {},
       {{"HOME", home}},
       "",
       "",
       "\r\n\r\nHERE\r\nPROMPT\r\n"},
      {"then the user's data folder",
       home_and_system,
       {},
       {{"HOME", home}},
       "",
       "",
       "\r\n\r\nHOME\r\nPROMPT\r\n"},
      {"an unreadable file here is not passed over",
       with(home_and_system, "culture.str", file_with_header("HERE")),
       {},
       {{"HOME", home}},
       "culture.str",
       "",
       load_failure},
      {"a dangling link here is not passed over",
       home_and_system,
       {{"culture.str", "gone"}},
       {{"HOME", home}},
       "",
       "",
       load_failure},
      {"XDG_DATA_HOME replaces the default",
       with(home_and_system, "/xdg/culture/culture.str", file_with_header("XDG")),
       {},
       {{"HOME", home}, {"XDG_DATA_HOME", "/xdg"}},
       "",
       "",
       "\r\n\r\nXDG\r\nPROMPT\r\n"},
      {"a relative XDG_DATA_HOME is skipped",
       with(home_and_system, "xdg/culture/culture.str", file_with_header("XDG")),
       {},
       {{"HOME", home}, {"XDG_DATA_HOME", "xdg"}},
       "",
       "",
       "\r\n\r\nHOME\r\nPROMPT\r\n"},
      {"an empty XDG_DATA_DIRS means the default",
       {{"/usr/share/culture/culture.str", file_with_header("SYSTEM")}},
       {},
       {{"XDG_DATA_DIRS", ""}},
       "",
       "",
       "\r\n\r\nSYSTEM\r\nPROMPT\r\n"},
      {"a copy that fails to load ends the search",
       home_and_system,
       {},
       {{"HOME", home}},
       "/home/ref/.local/share/culture/culture.str",
       "",
       load_failure},
      {"the folder the build installs to comes last",
       {{"/opt/c/share/culture/culture.str", file_with_header("INSTALLED")}},
       {},
       {{"HOME", home}, {"XDG_DATA_DIRS", "/nowhere"}},
       "",
       "/opt/c/share/culture",
       "\r\n\r\nINSTALLED\r\nPROMPT\r\n"},
      {"nothing anywhere",
       {{"/elsewhere/culture.str", file_with_header("ELSEWHERE")}},
       {},
       {{"HOME", home}},
       "",
       "/opt/c/share/culture",
       load_failure},
  };
}

class LocateTest : public test_support::PlatformTest {};

TEST_F(LocateTest, SearchCases) {
  const std::string no_more = "n";
  // One platform serves all the cases, so each replaces the files, links and variables and clears
  // the failures and the screen left by the one before.
  for (const Case& c : cases()) {
    platform.files = c.files;
    platform.links = c.links;
    platform.environment_variables = c.variables;
    platform.failing_step.clear();
    // The failure comes at opening, so the search still sees the name and only the load fails.
    if (!c.unreadable.empty())
      platform.failing_step[c.unreadable] = console::MemoryPlatform::Step::open;
    platform.installed_dir = c.installed_dir;
    platform.screen_bytes.clear();
    platform.input = no_more;
    run({"-n0"});
    EXPECT_EQ(platform.screen_bytes, c.screen) << c.what;
  }
}

}  // namespace
}  // namespace strings
