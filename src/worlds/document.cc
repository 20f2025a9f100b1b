#include "worlds/document.h"

namespace worlds {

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

}  // namespace worlds
