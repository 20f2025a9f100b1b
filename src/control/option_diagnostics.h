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

// Why bytes of the run were lost: a write to the report file of that name,
// or with a null name to standard output, failed for the system's reason.
std::string output_not_written(const char* report_name, const std::string& reason);

// An argument such as --help or --version, which culture does not take.
std::optional<std::string> long_option(const char* argument);

// -n whose value has no digits, with no number after it to take for its
// count: it counts as 0.  next is null after the last argument.
std::optional<std::string> count_without_digits(const char* value, const char* next);

// A hyphen and an upper-case letter whose lower case is an option, as in
// -N3: what to type instead.
std::optional<std::string> upper_case_option(const char* argument);

// A lone hyphen, or a hyphen and a character that begins no option (nor a
// long one, nor an option in upper case), as in -x.
std::optional<std::string> unknown_option(const char* argument);

// An argument that does not begin with a hyphen, as in "five".
std::optional<std::string> plain_word(const char* argument);

}  // namespace control

#endif  // CULTURE_CONTROL_OPTION_DIAGNOSTICS_H_
