// culture: writes descriptions of the cultures of imaginary worlds, with
// all wording taken from the string file culture.str.
#include "console/console.h"
#include "console/posix_platform.h"
#include "control/driver.h"

int main(int argc, char** argv) {
  console::PosixPlatform platform;
  console::install(&platform);
  return control::run_culture(argc, argv);
}
