#include "worlds/document.h"

namespace worlds {

std::string world_heading(const World& world) {
  std::string heading(world.name);
  if (!world.location.empty()) {
    if (heading.empty())
      heading = world.location;
    else
      heading.append(" (").append(world.location).append(")");
  }
  if (!heading.empty()) heading += ' ';
  return heading.append(world.profile);
}

}  // namespace worlds
