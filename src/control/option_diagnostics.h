// What standard error says about arguments that do not do what they look
// meant to do.  Each function gives the whole line, or nothing when there
// is nothing to say.
#ifndef CULTURE_CONTROL_OPTION_DIAGNOSTICS_H_
#define CULTURE_CONTROL_OPTION_DIAGNOSTICS_H_

#include <optional>
#include <string>

#include "console/console.h"

namespace control {

// -n whose value has no digits, followed by an argument that is a number,
// as in "-n 5".  next is null after the last argument.
std::optional<std::string> detached_count(const char* value, const char* next);

// -n whose number lies outside -32,768 to 32,767: what it counts as.
std::optional<std::string> count_out_of_range(const char* value);

// -u with nothing after the letter, followed by an argument that has the
// form of a world profile, as in "-u C73A957-C".
std::optional<std::string> detached_profile(const char* value, const char* next);

// Why -o opened no report file; more_arguments tells whether another
// argument followed it.
std::string report_not_created(const char* name, bool more_arguments,
                               const console::OutputFailure& failure);

// An argument such as --help or --version, which culture does not take.
std::optional<std::string> long_option(const char* argument);

}  // namespace control

#endif  // CULTURE_CONTROL_OPTION_DIAGNOSTICS_H_
