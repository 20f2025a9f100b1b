#include "worlds/document.h"

namespace worlds {
namespace {

// Letters of any script, digits, and what joins the words of a label.
bool in_label(char c) {
  return static_cast<unsigned char>(c) >= 0x80 || (c >= 'a' && c <= 'z') ||
         (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '-' || c == '\'';
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::string world_heading(const World& world) {
  std::string place(world.region);
  if (!place.empty() && !world.location.empty()) place += ' ';
  place.append(world.location);
  std::string heading(world.name);
  if (!place.empty()) {
    if (heading.empty())
      heading = place;
    else
      heading.append(" (").append(place).append(")");
  }
  if (!heading.empty()) heading += ' ';
  return heading.append(world.profile);
}

std::vector<RunFact> run_facts(const DocumentInfo& info) {
  return {{"Base seed", std::to_string(info.base_seed)},
          {"String file", std::string(info.string_file)},
          {"Worlds", std::to_string(info.world_count)},
          {"Command", std::string(info.command)}};
}

LabelledLine split_label(std::string_view line) {
  const std::size_t colon = line.find(':');
  if (colon == std::string_view::npos || colon == 0 || is_blank(line[0]) ||
      is_blank(line[colon - 1]) || (colon + 1 < line.size() && !is_blank(line[colon + 1])))
    return {{}, line};
  for (char c : line.substr(0, colon))
    if (!in_label(c)) return {{}, line};
  std::string_view text = line.substr(colon + 1);
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  return {line.substr(0, colon), text};
}

}  // namespace worlds
