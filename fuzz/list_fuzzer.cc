// Arbitrary bytes as a world list, read with the column of profiles found
// and with it named: the reader must not fail on any input, must hand out
// exactly the worlds that its scan counted, each with a well-formed
// profile and a name and location that every format can write, and must
// name a line of the input with every problem, and must leave out worlds
// of population 0 when asked to.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "documents/list_text.h"
#include "documents/world_list.h"
#include "engine/utf8.h"
#include "harness.h"

namespace {

// Valid UTF-8 without controls (C0, DEL, C1) or bidirectional controls.
bool writable(std::string_view field) {
  if (!engine::is_utf8(field)) return false;
  for (std::size_t at = 0; at < field.size();) {
    std::size_t length = engine::utf8_sequence_length(field, at);
    char32_t character = engine::utf8_character(field.substr(at, length));
    at += length;
    if (character < 0x20 || character == 0x7f || engine::is_c1_control(character) ||
        engine::is_bidi_control(character))
      return false;
  }
  return true;
}

void check(const std::string& bytes, const documents::ListOptions& options) {
  fuzz::Session session;
  session.platform.files["list"] = bytes;
  auto file = session.platform.open_input("list").value_or(nullptr);
  fuzz::require(file != nullptr, "the list opens");
  documents::ListScan scan = documents::scan_list(*file, options);
  const std::size_t lines =
      static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
  for (const documents::ListProblem& problem : scan.problems)
    fuzz::require(problem.line >= 1 && problem.line <= lines && !problem.message.empty(),
                  "every problem names a line of the list");
  fuzz::require(scan.problems.size() == std::min(scan.problem_count, documents::problems_kept),
                "the first problems are kept");
  for (const documents::ListProblem& repeat : scan.repeats)
    fuzz::require(repeat.line >= 2 && repeat.line <= lines, "every repeated row is a line");
  fuzz::require(scan.repeats.size() == std::min(scan.repeat_count, documents::problems_kept),
                "the first repeated rows are named");
  documents::TextCheck text;
  text.take(bytes);
  fuzz::require(text.finish().line <= lines, "a finding on the bytes names a line or none");
  if (scan.problem_count > 0) return;
  std::size_t seen = 0;
  std::size_t unknown = 0;
  std::size_t last_line = 0;
  engine::Result<void, documents::ListProblem> read =
      documents::visit_worlds(*file, scan.layout, [&](const documents::World& world) {
        fuzz::require(documents::is_world_profile(world.profile), "every profile is well formed");
        fuzz::require(writable(world.name) && writable(world.location),
                      "names and locations are UTF-8 without control characters");
        fuzz::require(world.line > last_line && world.line <= lines, "worlds come in line order");
        fuzz::require(!options.skip_uninhabited || !documents::is_uninhabited(world.profile),
                      "no world of population 0 is handed out when they are skipped");
        last_line = world.line;
        if (documents::has_unknown_values(world.profile)) ++unknown;
        ++seen;
        return true;
      });
  fuzz::require(read.ok(), "a list that scanned clean reads again");
  fuzz::require(seen == scan.worlds && unknown == scan.unknown, "the worlds are those counted");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  check(bytes, {});
  check(bytes, {"UWP"});
  check(bytes, {"", true});
  return 0;
}
