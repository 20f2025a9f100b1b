// culture-check: reports what in a string file the culture program would
// not print as its author meant.
#include "console/console.h"
#include "console/posix_platform.h"
#include "control/string_check.h"

int main(int argc, char** argv) {
  console::PosixPlatform platform;
  console::install(&platform);
  return control::run_check(argc, argv);
}
