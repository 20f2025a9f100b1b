// One whole run of the program, over whatever platform is installed.
#ifndef CULTURE_CONTROL_DRIVER_H_
#define CULTURE_CONTROL_DRIVER_H_

namespace control {

// Seeds the dice from the clock, loads the string file, acts on the
// options, and writes batches of cultures until the user declines another
// (or a single batch when a report file is open), over a CultureRun of its
// own.  The exit status is always 0.
int run_culture(int argc, const char* const* argv);

}  // namespace control

#endif  // CULTURE_CONTROL_DRIVER_H_
