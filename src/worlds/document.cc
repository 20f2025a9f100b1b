/*
 * Builds a world's heading from the fields that the list gave, with separators only between parts
 * that are there, and closes it with the marks drawn from the profile.
 */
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
  return heading.append(world.profile).append(world_marks(world));
}

std::string world_marks(const World& world) {
  const bool unknown = has_unknown_values(world.profile);
  const bool uninhabited = is_uninhabited(world.profile);
  // Tested first, as either test below would match and drop the other mark.
  if (unknown && uninhabited) return ", with unknown values and few or no people";
  if (unknown) return ", with unknown values";
  if (uninhabited) return ", with few or no people";
  return {};
}

}  // namespace worlds
