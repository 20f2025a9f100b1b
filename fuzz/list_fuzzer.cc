// Arbitrary bytes as a world list, read with the column of profiles found
// and with it named: the reader must not fail on any input, must hand out
// exactly the worlds that its scan counted, each with a well-formed
// profile and a name and location that every format can write, and must
// name a line of the input with every problem.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "harness.h"
#include "worlds/list_text.h"
#include "worlds/utf8.h"
#include "worlds/world_list.h"

namespace {

bool writable(std::string_view field) {
  return worlds::is_utf8(field) && std::none_of(field.begin(), field.end(), [](char c) {
           auto byte = static_cast<unsigned char>(c);
           return byte < 0x20 || byte == 0x7f;
         });
}

void check(const std::string& bytes, const worlds::ListOptions& options) {
  fuzz::Session session;
  session.platform.files["list"] = bytes;
  auto file = console::open_input("list");
  fuzz::require(file != nullptr, "the list opens");
  worlds::ListScan scan = worlds::scan_list(*file, options);
  const std::size_t lines =
      static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
  for (const worlds::ListProblem& problem : scan.problems)
    fuzz::require(problem.line >= 1 && problem.line <= lines && !problem.message.empty(),
                  "every problem names a line of the list");
  fuzz::require(scan.problems.size() == std::min(scan.problem_count, worlds::problems_kept),
                "the first problems are kept");
  for (const worlds::ListProblem& repeat : scan.repeats)
    fuzz::require(repeat.line >= 2 && repeat.line <= lines, "every repeated row is a line");
  fuzz::require(scan.repeats.size() == std::min(scan.repeat_count, worlds::problems_kept),
                "the first repeated rows are named");
  worlds::TextCheck text;
  text.take(bytes);
  fuzz::require(text.finish().line <= lines, "a finding on the bytes names a line or none");
  if (scan.problem_count > 0) return;
  std::size_t seen = 0;
  std::size_t unknown = 0;
  std::size_t last_line = 0;
  worlds::ListProblem problem;
  bool read = worlds::visit_worlds(
      *file, scan.layout,
      [&](const worlds::World& world) {
        fuzz::require(worlds::is_world_profile(world.profile), "every profile is well formed");
        fuzz::require(writable(world.name) && writable(world.location),
                      "names and locations are UTF-8 without control characters");
        fuzz::require(world.line > last_line && world.line <= lines, "worlds come in line order");
        last_line = world.line;
        if (worlds::has_unknown_values(world.profile)) ++unknown;
        ++seen;
        return true;
      },
      problem);
  fuzz::require(read, "a list that scanned clean reads again");
  fuzz::require(seen == scan.worlds && unknown == scan.unknown, "the worlds are those counted");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  check(bytes, {});
  check(bytes, {"UWP"});
  return 0;
}
