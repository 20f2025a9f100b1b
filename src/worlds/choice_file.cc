/*
 * Reads a file of choices and tells which of its worlds no list holds. read_choice_file opens the
 * file, reads it within a size bound, closes it and then parses; a failure is reported and gives
 * false, and choices is assigned only on success. warn_of_unlisted_choices reads the lists by the
 * layout their scan holds: an unlisted world is only reported, while a list that cannot be read
 * gives false.
 */
#include "worlds/choice_file.h"

#include <memory>

#include "console/console.h"
#include "documents/list_scans.h"
#include "documents/world_list.h"
#include "engine/result.h"
#include "worlds/diagnostics.h"

namespace worlds {
namespace {

std::string at_line(const std::string& name, std::size_t line) {
  return line == 0 ? name : name + ":" + std::to_string(line);
}

// The whole file, or why not: its size is told before it is read where it
// can be, and a file that cannot tell it is cut off past the bound.
engine::Result<std::string> read_whole(console::InputFile& file) {
  const std::string too_long = "longer than " + std::to_string(longest_choice_file >> 20) +
                               " MiB, which no map's choices are";
  if (file.seek_end()) {
    const std::int64_t size = file.tell();
    if (size > static_cast<std::int64_t>(longest_choice_file)) return engine::Failure{too_long};
    // Without going back, the read below would begin at the end and find nothing.
    if (!file.seek_start()) return engine::Failure{"cannot be read: " + file.failure_reason()};
  }
  // The bound holds here again, for a file that could not seek or has grown since its size was
  // told.
  engine::Result<std::string, console::ShortRead> bytes =
      console::read_at_most(file, longest_choice_file);
  if (bytes) return std::move(*bytes);
  if (bytes.error() == console::ShortRead::too_long) return engine::Failure{too_long};
  return engine::Failure{"cannot be read: " + file.failure_reason()};
}

}  // namespace

bool read_choice_file(console::Platform& platform, const std::string& name,
                      documents::Choices& choices, console::FileIdentity* identity) {
  console::OpenedInput opened = platform.open_readable(name.c_str());
  if (!opened) {
    report(platform, "cannot read the choices " + name + ": " + opened.error());
    return false;
  }
  std::unique_ptr<console::InputFile> file = std::move(*opened);
  // Set as soon as the file is open, so the caller has it even when reading or parsing fails.
  if (identity != nullptr) *identity = file->identity();
  engine::Result<std::string> bytes = read_whole(*file);
  file->close();
  if (!bytes) {
    report(platform, name + ": " + bytes.error());
    return false;
  }
  engine::Result<documents::Choices, documents::ChoiceErrors> read =
      documents::read_choices(*bytes);
  if (!read) {
    for (const documents::ChoiceProblem& problem : read.error().kept)
      report(platform, at_line(name, problem.line) + ": " + problem.message);
    // The error counts more problems than it keeps: with 25 counted and 20 kept, this line tells
    // of 5.
    if (const std::size_t rest = read.error().count - read.error().kept.size(); rest > 0)
      report(platform, name + ": " + std::to_string(rest) + " more lines are wrong");
    return false;
  }
  choices = std::move(*read);
  return true;
}

bool warn_of_unlisted_choices(console::Process& process, const std::string& name,
                              const documents::Choices& choices,
                              std::vector<documents::ListFile>& lists) {
  if (choices.empty()) return true;
  std::vector<bool> listed(choices.worlds().size());
  for (documents::ListFile& list : lists) {
    // Every world of the list, whatever the selection leaves out.
    documents::ListLayout every_world = list.scan.layout;
    // Only the copy is changed. With the selection left on, a chosen world that it drops would be
    // reported as in no list.
    every_world.skip_uninhabited = false;
    every_world.selection = {};
    documents::ListReading reading(list);
    engine::Result<void, documents::ListProblem> read = visit_worlds(
        reading, every_world,
        [&](const documents::World& world) {
          if (const documents::WorldChoices* chosen = choices.of(world.location, world.name))
            listed[static_cast<std::size_t>(chosen - choices.worlds().data())] = true;
          return true;
        },
        list.name);
    // The visit can succeed although the reading met a problem, so both are asked. Going on would
    // report the worlds not reached as unlisted.
    if (!read || !reading.problem().empty()) {
      const documents::ListProblem problem =
          read ? documents::ListProblem{0, reading.problem()} : read.error();
      report(process, documents::where(list, problem.line) + ": " + problem.message);
      return false;
    }
  }
  std::size_t unlisted = 0;
  for (std::size_t i = 0; i < listed.size(); ++i) {
    if (listed[i]) continue;
    const documents::WorldChoices& world = choices.worlds()[i];
    // Counting goes on past the bound, so that the closing line can tell how many were not named.
    if (++unlisted <= documents::choice_problems_kept)
      report(process, at_line(name, world.line) + ": no world of the lists has the Hex \"" +
                          world.location + "\" and the Name \"" + world.name +
                          "\"; its choices are not used");
  }
  if (unlisted > documents::choice_problems_kept)
    report(process, name + ": " + std::to_string(unlisted - documents::choice_problems_kept) +
                        " more worlds chosen for are in no list");
  return true;
}

}  // namespace worlds
