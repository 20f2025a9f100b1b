// Arbitrary bytes as a file of choices: the reader must not fail on any
// input, must name a line of the input with every problem, must keep only
// values within each aspect's dice, and must read its own choices back the
// same when they are written out as the page writes them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "documents/choices.h"
#include "harness.h"

namespace {

// The choices as the page writes them: a comment, the header, and a line
// per world and chosen aspect.
std::string written(const documents::Choices& choices) {
  std::string bytes = "# culture-worlds choices\n" + std::string(documents::choices_header) + "\n";
  for (const documents::WorldChoices& world : choices.worlds())
    for (std::size_t i = 0; i < world.values.size(); ++i)
      if (world.values[i] != 0)
        bytes += world.location + "\t" + world.name + "\t" + strings::aspect_keys[i].code + "\t" +
                 std::to_string(world.values[i]) + "\n";
  return bytes;
}

bool same(const documents::Choices& a, const documents::Choices& b) {
  if (a.worlds().size() != b.worlds().size()) return false;
  for (std::size_t i = 0; i < a.worlds().size(); ++i) {
    const documents::WorldChoices& x = a.worlds()[i];
    const documents::WorldChoices& y = b.worlds()[i];
    if (x.location != y.location || x.name != y.name || x.values != y.values) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  engine::Result<documents::Choices, documents::ChoiceErrors> read = documents::read_choices(bytes);
  std::size_t lines = 1;
  for (char c : bytes) lines += c == '\n';
  if (!read) {
    fuzz::require(read.error().count >= read.error().kept.size() && !read.error().kept.empty(),
                  "a refused file tells its first problems");
    for (const documents::ChoiceProblem& problem : read.error().kept)
      fuzz::require(problem.line <= lines && !problem.message.empty(),
                    "every problem names a line of the file or none");
    return 0;
  }
  for (const documents::WorldChoices& world : read->worlds()) {
    fuzz::require(read->of(world.location, world.name) == &world, "each world is found");
    for (std::size_t i = 0; i < world.values.size(); ++i)
      fuzz::require(world.values[i] == 0 || (world.values[i] >= strings::aspect_keys[i].lowest() &&
                                             world.values[i] <= strings::aspect_keys[i].highest()),
                    "every value is within its aspect's dice");
  }
  engine::Result<documents::Choices, documents::ChoiceErrors> again =
      documents::read_choices(written(*read));
  fuzz::require(again && same(*read, *again), "choices written out read back the same");
  return 0;
}
