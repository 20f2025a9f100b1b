// The state of one run of culture, and the program's operations over it.
#ifndef CULTURE_CONTROL_CULTURE_RUN_H_
#define CULTURE_CONTROL_CULTURE_RUN_H_

#include <cstdint>
#include <string>

#include "console/console.h"
#include "control/output.h"
#include "control/run_settings.h"
#include "generation/aspects.h"
#include "generation/dice.h"
#include "generation/profile.h"
#include "strings/entries.h"

namespace control {

// Everything a run works on: the platform it was handed, the loaded string
// file, the dice, the world profile, the values of the culture last
// rolled, the Run settings and the output channels that read them.  The
// driver owns one for the run; in its program-start state the dice start
// from 1 and the profile is all zero.
struct CultureRun {
  explicit CultureRun(console::Platform& system) : platform(system) {}
  CultureRun(const CultureRun&) = delete;
  CultureRun& operator=(const CultureRun&) = delete;

  console::Platform& platform;
  strings::StringFile strings;
  generation::Dice dice;
  generation::Profile profile;
  generation::AspectValues aspects{};
  RunSettings settings;
  OutputChannels out{settings, platform};
  // The name of the report file open, for what standard error says of it.
  std::string report_name;
  // A report file asked for could not be created, which fails the run.
  bool report_not_created = false;
};

// Restarts the dice from s.
void seed_dice(CultureRun& run, std::uint16_t s);
// Advances the dice one step and returns a number from 1 to faces.
std::int16_t roll_die(CultureRun& run, std::int16_t faces);

// Loads the string file and indexes its entry lines.  True when the file
// yielded at least one line, even if none of them defines an entry.
bool build_entry_table(CultureRun& run);

// Prints the text of every entry whose key is exactly key, in file order;
// when there is none, the "zz3" entries or, failing those, a built-in
// message.
void print_entry(CultureRun& run, const char* key);
// Writes text and a line break to the run's output channels.
void print_line(CultureRun& run, const char* text);

// Rolls a world profile unless the run's is fixed, then every aspect over
// it, in table order.
void roll_aspects(CultureRun& run);
// Prints the entries of every aspect key, in table order.
void print_aspects(CultureRun& run);

}  // namespace control

#endif  // CULTURE_CONTROL_CULTURE_RUN_H_
