// culture-worlds: the cultures of every world of a map in one document,
// each the same whatever else the map holds.
#include <memory>

#include "console/console.h"
#include "console/native_platform.h"
#include "worlds/worlds_run.h"

int main(int argc, char** argv) {
  std::unique_ptr<console::Platform> platform =
      console::make_native_platform(console::Keyboard::none, console::BrokenPipe::ends_program);
  return worlds::run_worlds(*platform, argc, argv);
}
