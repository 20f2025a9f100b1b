/*
 * Builds the pieces of text that the document formats share: what a world is called, its heading,
 * its facts, the facts of the run and the label of a line. Names and headings are put together
 * once, with each part passed through a markup's functions, and the overloads without a markup
 * pass the text through unchanged. No state is kept between calls; world_facts writes into a
 * vector that the caller owns.
 */
#include "documents/document.h"

#include <algorithm>

#include "engine/blanks.h"

namespace documents {
namespace {

// Letters of any script, digits, and what joins the words of a label.
bool in_label(char c) {
  // The cast matters where char is signed: there the bytes of a letter such as é are negative and
  // would fail a plain comparison with 0x80.
  return static_cast<unsigned char>(c) >= 0x80 || (c >= 'a' && c <= 'z') ||
         (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '-' || c == '\'';
}

std::string world_place(const World& world, const HeadingMarkup& markup) {
  std::string place;
  if (!world.region.empty()) place = markup.field(world.region);
  if (!world.location.empty()) {
    // The blank is written only between two parts, so a region or a location alone has none at its
    // edge.
    if (!place.empty()) place.append(markup.other(" "));
    place.append(markup.field(world.location));
  }
  return place;
}

// HeadingMarkup holds plain function pointers, to which a lambda converts only while it captures
// nothing.
HeadingMarkup as_is_markup() {
  auto as_is = [](std::string_view text) { return std::string(text); };
  return {as_is, as_is};
}

}  // namespace

std::string world_display_name(const World& world, const HeadingMarkup& markup) {
  return world.name.empty() ? world_place(world, markup) : markup.field(world.name);
}

std::string world_display_name(const World& world) {
  return world_display_name(world, as_is_markup());
}

std::string world_place(const World& world) { return world_place(world, as_is_markup()); }

void world_facts(const World& world, const std::vector<std::string>* chosen,
                 std::vector<ColumnFact>& facts) {
  facts.clear();
  // Null and empty differ: null shows every column that holds something, while an empty list of
  // names shows none.
  if (!chosen) {
    for (const auto& [heading, value] : world.columns)
      if (!value.empty()) facts.emplace_back(heading, value);
    return;
  }
  for (auto name = chosen->begin(); name != chosen->end(); ++name) {
    auto same = [&name](const auto& other) { return same_heading(other, *name); };
    // Looks only at the names before this one, so the first mention sets the place: of "Remarks"
    // and "remarks" the second is skipped.
    if (std::any_of(chosen->begin(), name, same)) continue;  // shown once
    auto column = std::find_if(world.columns.begin(), world.columns.end(),
                               [&same](const ColumnFact& c) { return same(c.first); });
    // The fact carries the heading as the list spells it: "pbg" chosen gives "PBG". A name that no
    // column has is passed over.
    if (column != world.columns.end() && !column->second.empty()) facts.push_back(*column);
  }
}

std::string world_heading(const World& world, const HeadingMarkup& markup) {
  std::string heading = world_display_name(world, markup);
  // A world without a name already has its place as its display name, so brackets would repeat it.
  if (!world.name.empty()) {
    std::string place = world_place(world, markup);
    if (!place.empty()) heading.append(markup.other(" (")).append(place).append(markup.other(")"));
  }
  // With neither name nor place the heading starts at the profile, without a leading blank.
  if (!heading.empty()) heading += markup.other(" ");
  return heading.append(markup.other(world.profile)).append(markup.other(world_marks(world)));
}

std::string world_heading(const World& world) { return world_heading(world, as_is_markup()); }

std::vector<RunFact> run_facts(const DocumentInfo& info) {
  std::vector<RunFact> facts{{"Base seed", std::to_string(info.base_seed)},
                             {"String file", std::string(info.string_file)},
                             {"Worlds", std::to_string(info.world_count)}};
  if (!info.selection.empty()) facts.push_back({"Selection", std::string(info.selection)});
  facts.push_back({"Command", std::string(info.command)});
  return facts;
}

LabelledLine split_label(std::string_view line) {
  const std::size_t colon = line.find(':');
  // The order of the tests guards the indexing: an empty line has no colon and stops before
  // line[0], and a colon at 0 stops before line[colon - 1]. The last test keeps "at 12:30 sharp"
  // whole, as a 3 follows its colon.
  if (colon == std::string_view::npos || colon == 0 || engine::is_blank(line[0]) ||
      engine::is_blank(line[colon - 1]) ||
      (colon + 1 < line.size() && !engine::is_blank(line[colon + 1])))
    return {{}, line};
  for (char c : line.substr(0, colon))
    if (!in_label(c)) return {{}, line};
  std::string_view text = line.substr(colon + 1);
  while (!text.empty() && engine::is_blank(text.front())) text.remove_prefix(1);
  // Both views point into the caller's line and last only as long as its bytes.
  return {line.substr(0, colon), text};
}

std::string world_marks(const World& world) {
  const bool unknown = has_unknown_values(world.profile);
  const bool uninhabited = is_uninhabited(world.profile);
  // Both together must be tested first, as either test below would return with half of it told.
  if (unknown && uninhabited) return ", with unknown values and few or no people";
  if (unknown) return ", with unknown values";
  if (uninhabited) return ", with few or no people";
  return {};
}

}  // namespace documents
