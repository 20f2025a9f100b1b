// Where an installed data file is looked for on systems that follow the XDG
// base-directory rules.  Pure: the environment comes in as a function, so
// that the real platform and the in-memory one share every rule.
#ifndef CULTURE_CONSOLE_DATA_SEARCH_H_
#define CULTURE_CONSOLE_DATA_SEARCH_H_

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace console {

using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

// The full names of file_name in the program's folder "culture" under
// $XDG_DATA_HOME (default ~/.local/share), then under each directory of
// $XDG_DATA_DIRS (default /usr/local/share:/usr/share), then in
// installed_dir, the folder the build installs its data to (skipped when
// empty).  Empty and relative directories are skipped.
std::vector<std::string> xdg_data_candidates(const EnvironmentLookup& environment,
                                             const std::string& installed_dir,
                                             const char* file_name);

// The folder that relative names from the folder holding program, an
// absolute file name, with every "." and every "folder/.." folded away by
// the letters alone, as a path that the system gives with its links
// resolved allows.  Empty when program is not absolute.
std::string folder_from_program(std::string_view program, std::string_view relative);

}  // namespace console

#endif  // CULTURE_CONSOLE_DATA_SEARCH_H_
