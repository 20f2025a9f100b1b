/*
 * Runs both search functions over tables of inputs and exact expected results. The environment is
 * a map wrapped in a lookup function, so the outcome does not depend on the variables of the
 * machine running the tests. No file is touched, as only names are compared.
 */
#include "console/data_search.h"

#include <gtest/gtest.h>

#include <map>

namespace console {
namespace {

// A name absent from variables is unset, while one mapped to "" is set but empty; the cases need
// both. what labels a failing case in the output.
struct Case {
  const char* what;
  std::map<std::string, std::string> variables;
  std::string installed_dir;
  std::vector<std::string> candidates;
};

// The candidates are for "x.str", in search order. "::rel:/ok::share" splits into "", "", "rel",
// "/ok", "" and "share", of which only "/ok" is absolute. Duplicates are kept: "/", "//" and "///"
// each give "/culture/x.str", so a change that removed repeats would fail the root case.
const Case cases[] = {
    {"defaults from HOME",
     {{"HOME", "/home/ref"}},
     "/opt/culture/share/culture",
     {"/home/ref/.local/share/culture/x.str", "/usr/local/share/culture/x.str",
      "/usr/share/culture/x.str", "/opt/culture/share/culture/x.str"}},
    {"variables set, trailing slashes dropped",
     {{"HOME", "/home/ref"}, {"XDG_DATA_HOME", "/data/"}, {"XDG_DATA_DIRS", "/a/:/b"}},
     "",
     {"/data/culture/x.str", "/a/culture/x.str", "/b/culture/x.str"}},
    {"empty variables count as unset",
     {{"HOME", "/h"}, {"XDG_DATA_HOME", ""}, {"XDG_DATA_DIRS", ""}},
     "",
     {"/h/.local/share/culture/x.str", "/usr/local/share/culture/x.str",
      "/usr/share/culture/x.str"}},
    {"relative and empty entries skipped",
     {{"HOME", "/h"}, {"XDG_DATA_HOME", "data"}, {"XDG_DATA_DIRS", "::rel:/ok::share"}},
     "relative/dir",
     {"/h/.local/share/culture/x.str", "/ok/culture/x.str"}},
    {"no home at all",
     {{"XDG_DATA_DIRS", "/only"}},
     "/inst",
     {"/only/culture/x.str", "/inst/x.str"}},
    {"relative HOME skipped", {{"HOME", "home"}, {"XDG_DATA_DIRS", "/"}}, "", {"/culture/x.str"}},
    {"the root however written, and more than one trailing slash",
     {{"XDG_DATA_DIRS", "/://:///:/a//"}},
     "/inst//",
     {"/culture/x.str", "/culture/x.str", "/culture/x.str", "/a/culture/x.str", "/inst/x.str"}},
};

TEST(DataSearch, CandidatesInOrder) {
  for (const Case& c : cases) {
    // The lookup holds c by reference, which is enough because it is used only within this
    // iteration.
    EnvironmentLookup lookup = [&c](const char* name) -> std::optional<std::string> {
      auto found = c.variables.find(name);
      if (found == c.variables.end()) return std::nullopt;
      return found->second;
    };
    // Comparing whole vectors checks order and number too, so an extra or misplaced candidate
    // fails.
    EXPECT_EQ(xdg_data_candidates(lookup, c.installed_dir, "x.str"), c.candidates) << c.what;
  }
}

TEST(DataSearch, FolderFromProgram) {
  struct Folder {
    const char* program;
    const char* relative;
    const char* folder;
  };
  // The root and no answer must stay distinct: "/a/b/culture" with "../.." removes both folders
  // and gives "/", while a program name that is relative or empty gives "".
  for (Folder c : {Folder{"/usr/bin/culture", "../share/culture", "/usr/share/culture"},
                   {"/usr/games/culture", "../share/games/culture", "/usr/share/games/culture"},
                   {"/opt/c/bin/culture", ".", "/opt/c/bin"},
                   {"/opt//c/./bin/culture", "../share/./culture/", "/opt/c/share/culture"},
                   {"/culture", "../../share", "/share"},
                   {"/a/b/culture", "../..", "/"},
                   {"culture", "../share", ""},
                   {"", "share", ""}}) {
    EXPECT_EQ(folder_from_program(c.program, c.relative), c.folder)
        << c.program << " " << c.relative;
  }
}

}  // namespace
}  // namespace console
