// culture-check: reports what in a string file the culture program would
// not print as its author meant.
#include <memory>

#include "console/console.h"
#include "console/native_platform.h"
#include "control/string_check.h"

int main(int argc, char** argv) {
  std::unique_ptr<console::Platform> platform = console::make_native_platform();
  console::install(platform.get());
  return control::run_check(argc, argv);
}
