// culture: writes descriptions of the cultures of imaginary worlds, with
// all wording taken from the string file culture.str.
#include <memory>

#include "console/console.h"
#include "console/native_platform.h"
#include "control/driver.h"

int main(int argc, char** argv) {
  std::unique_ptr<console::Platform> platform = console::make_native_platform();
  return control::run_culture(*platform, argc, argv);
}
