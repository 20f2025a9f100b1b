/*
 * Gives each name of a run a ListFile and hands it, freshly opened, to take_in for its first
 * reading; lists that will not open are told and left out, so lists can end up shorter than names.
 */
#include "worlds/list_files.h"

#include "worlds/diagnostics.h"

namespace worlds {

bool open_lists(console::Platform& platform, const std::vector<std::string>& names,
                std::vector<documents::ListFile>& lists) {
  std::vector<std::string> wanted = names;
  if (wanted.empty()) wanted.emplace_back(documents::standard_input_argument);
  bool all = true;
  for (const std::string& name : wanted) {
    documents::ListFile list;
    bool standard_input = name == documents::standard_input_argument;
    list.name = standard_input ? documents::standard_input_name : name;
    if (!standard_input) list.path = name;
    // A plain pointer: platform must outlive lists.
    list.files = &platform;
    console::OpenedInput file =
        standard_input ? platform.open_standard_input() : platform.open_readable(name.c_str());
    if (!file) {
      report(platform, "cannot read " + list.name + ": " + file.error());
      // Going on lets one run name each list that cannot be opened.
      all = false;
      continue;
    }
    documents::take_in(list, std::move(*file));
    lists.push_back(std::move(list));
  }
  return all;
}

}  // namespace worlds
