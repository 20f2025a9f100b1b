#include "worlds/document.h"

namespace worlds {

std::string world_heading(const World& world, const HeadingMarkup& markup) {
  std::string heading;
  if (!world.name.empty()) heading = markup.field(world.name);
  if (!world.location.empty()) {
    if (heading.empty())
      heading = markup.field(world.location);
    else
      heading.append(markup.other(" ("))
          .append(markup.field(world.location))
          .append(markup.other(")"));
  }
  if (!heading.empty()) heading += markup.other(" ");
  return heading.append(markup.other(world.profile));
}

std::string world_heading(const World& world) {
  auto as_is = [](std::string_view text) { return std::string(text); };
  return world_heading(world, {as_is, as_is});
}

}  // namespace worlds
