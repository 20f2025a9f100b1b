// culture-check: reports what in a string file the culture program would
// not print as its author meant.
#include <memory>

#include "check/command_line.h"
#include "console/console.h"
#include "console/native_platform.h"

int main(int argc, char** argv) {
  std::unique_ptr<console::Platform> platform =
      console::make_native_platform(console::Keyboard::none);
  return check::run_check(*platform, argc, argv);
}
