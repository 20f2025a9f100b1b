/*
 * Builds the ordered list of full names to try for a data file, and works out a folder relative to
 * the program's path. Both work on strings alone and never ask whether a file exists. For the
 * list, the home entry comes first, then the directories of the search variable, then the
 * installed folder; unusable entries are dropped without stopping the search.
 */
#include "console/data_search.h"

#include <string_view>

namespace console {
namespace {

constexpr std::string_view program_folder = "culture";

bool is_absolute(std::string_view dir) { return !dir.empty() && dir.front() == '/'; }

// A set, non-empty variable; an empty one counts as unset.
std::optional<std::string> variable(const EnvironmentLookup& environment, const char* name) {
  std::optional<std::string> value = environment(name);
  if (value && value->empty()) return std::nullopt;
  return value;
}

// dir is absolute; trailing slashes are dropped, so that "/usr/share/"
// and "/usr/share" give the same names.
std::string join(std::string dir, std::string_view name) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  // The loop leaves either no trailing slash or just "/", so the root gives "/culture" and not
  // "//culture". An empty dir would break the back() calls, which is why callers check is_absolute
  // first.
  if (dir.back() != '/') dir += '/';
  return dir.append(name);
}

void add_data_dir(std::vector<std::string>& candidates, std::string_view dir,
                  const char* file_name) {
  if (is_absolute(dir))
    candidates.push_back(join(join(std::string(dir), program_folder), file_name));
}

// A relative XDG_DATA_HOME does not end the search for a home: HOME is tried next, and only when
// both are unusable is there no home entry.
std::optional<std::string> data_home(const EnvironmentLookup& environment) {
  std::optional<std::string> home = variable(environment, "XDG_DATA_HOME");
  if (home && is_absolute(*home)) return home;
  home = variable(environment, "HOME");
  if (home && is_absolute(*home)) return join(*home, ".local/share");
  return std::nullopt;
}

}  // namespace

std::vector<std::string> xdg_data_candidates(const EnvironmentLookup& environment,
                                             const std::string& installed_dir,
                                             const char* file_name) {
  std::vector<std::string> candidates;
  if (std::optional<std::string> home = data_home(environment))
    add_data_dir(candidates, *home, file_name);
  std::string dirs = variable(environment, "XDG_DATA_DIRS").value_or("/usr/local/share:/usr/share");
  // This view points into dirs, which must stay alive and unchanged until the loop ends.
  std::string_view rest = dirs;
  for (;;) {
    std::size_t colon = rest.find(':');
    add_data_dir(candidates, rest.substr(0, colon), file_name);
    // The test comes after the add so that the last piece, which has no colon behind it, is
    // included. "/a/:/b" gives "/a/" and then "/b".
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  // The program folder is not added here: "/inst" gives "/inst/x.str".
  if (is_absolute(installed_dir)) candidates.push_back(join(installed_dir, file_name));
  return candidates;
}

// Two names, told apart by the documented order.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
std::string folder_from_program(std::string_view program, std::string_view relative) {
  if (!is_absolute(program)) return {};
  std::vector<std::string_view> parts;
  // Both calls below share parts, so a ".." in relative can remove a folder that came from
  // program.
  auto add_parts = [&parts](std::string_view path) {
    while (!path.empty()) {
      std::size_t slash = path.find('/');
      std::string_view part = path.substr(0, slash);
      path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
      if (part.empty() || part == ".") continue;
      if (part != "..")
        parts.push_back(part);
      else if (!parts.empty())
        parts.pop_back();
    }
  };
  // An absolute name has a slash, so rfind succeeds and cuts off the program's own name.
  // "/usr/bin/culture" leaves usr and bin; "../share/culture" then removes bin, giving
  // "/usr/share/culture".
  add_parts(program.substr(0, program.rfind('/')));
  add_parts(relative);
  std::string folder;
  for (std::string_view part : parts) folder.append("/").append(part);
  return folder.empty() ? "/" : folder;
}

}  // namespace console
