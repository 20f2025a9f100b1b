/*
 * Words the messages for arguments that will not do what the user seems to have meant, and for
 * output that could not be created or written. Nothing here prints: the functions return a line of
 * text, and those that judge an argument return an empty optional when they have nothing to say.
 * Where a function takes a value and next, value is the text attached to the option letter and
 * next is the argument after it, or null. The helpers split counts and recognise forms, so that a
 * message appears only for a likely slip.
 */
#include "control/option_diagnostics.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "control/options.h"
#include "engine/ascii_case.h"
#include "engine/blanks.h"
#include "engine/shown.h"

namespace control {
namespace {

// Enough of a value to recognise it, without flooding the terminal.
constexpr std::size_t shown_value_bytes = 40;
constexpr std::size_t shown_name_bytes = 300;
constexpr std::size_t shown_digits = 20;

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_profile_digit(char c) { return is_digit(c) || (c >= 'A' && c <= 'Z'); }

// A count as -n reads it: the sign and the digits, after any white space.
struct CountText {
  // Both views point into the value given to count_text and must not outlive it.
  std::string_view sign;
  std::string_view digits;
};

// For " -12x" the sign is "-" and the digits are "12". A value such as "abc" or "-" leaves digits
// empty, which detached_count and count_without_digits look for.
CountText count_text(const char* value) {
  std::string_view text(value);
  while (!text.empty() && engine::is_space(text.front())) text.remove_prefix(1);
  CountText count;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    count.sign = text.substr(0, 1);
    text.remove_prefix(1);
  }
  std::size_t length = 0;
  while (length < text.size() && is_digit(text[length])) ++length;
  count.digits = text.substr(0, length);
  return count;
}

// A whole argument that is an optional sign and decimal digits.
bool is_number(std::string_view text) {
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  // all_of holds for an empty range, so a lone sign has to be ruled out first.
  return !text.empty() && std::all_of(text.begin(), text.end(), is_digit);
}

// Nine characters: the port class, six profile digits, the hyphen and the
// tech level, as in C73A957-C.
bool has_profile_form(std::string_view text) {
  // The length is tested first, which keeps the fixed indexes within the text.
  if (text.size() != 9 || text[0] < 'A' || text[0] > 'Z' || text[7] != '-') return false;
  for (std::size_t i = 1; i < 9; ++i)
    if (i != 7 && !is_profile_digit(text[i])) return false;
  return true;
}

std::string per_batch(std::int16_t count) {
  // Negative counts are worded like 0, since a batch writes nothing for either.
  if (count <= 0) return "no cultures per batch";
  if (count == 1) return "one culture per batch";
  return engine::grouped(count) + " cultures per batch";
}

bool is_option_letter(char c) {
  return c != '\0' && std::string_view(option_letters).find(c) != std::string_view::npos;
}

bool is_upper_case(char c) { return c >= 'A' && c <= 'Z'; }

// "-s, -n, -u, -o and -h", from the letters of the options.
std::string option_list() {
  std::string_view letters(option_letters);
  std::string list;
  for (std::size_t i = 0; i < letters.size(); ++i) {
    // With five letters, indexes 1 to 3 get a comma before them and index 4 gets "and".
    if (i > 0) list += i + 1 == letters.size() ? " and " : ", ";
    list += '-';
    list += letters[i];
  }
  return list;
}

// The sentence is left open after the colon for the caller to add the reason.
std::string skipped(const char* argument) {
  return "culture: " + engine::quoted(argument, shown_value_bytes) + " is skipped: ";
}

}  // namespace

// For "-n 5" the value is empty and next is "5", which gives the message. For "-n5 6" the value
// has digits, so nothing is said.
std::optional<std::string> detached_count(const char* value, const char* next) {
  if (!count_text(value).digits.empty() || next == nullptr || !is_number(next)) return {};
  return "culture: -n takes its count attached, as in -n5";
}

std::optional<std::string> count_out_of_range(const char* value) {
  CountText count = count_text(value);
  // Leading zeros do not add to the size: 00012 has the significant digits 12. With only zeros, or
  // no digits, the search gives npos, which substr would answer with an exception, so the view
  // stays empty and the number is 0.
  std::size_t first = count.digits.find_first_not_of('0');
  std::string_view significant =
      first == std::string_view::npos ? std::string_view() : count.digits.substr(first);
  // Six significant digits are beyond the range whatever they are.
  std::int64_t number = 0;
  for (char digit : significant.substr(0, 6)) number = number * 10 + (digit - '0');
  if (count.sign == "-") number = -number;
  // Five digits can still reach 99999, so both tests are needed: 32767 and -32768 pass, 32768 is
  // reported for its value and 100000 for its length.
  if (significant.size() <= 5 && number >= INT16_MIN && number <= INT16_MAX) return {};
  std::string shown = "-n" + std::string(count.sign) +
                      std::string(count.digits.substr(0, shown_digits)) +
                      (count.digits.size() > shown_digits ? "..." : "");
  // The message takes its figure from read_count itself rather than from number, which may hold
  // only the first six digits.
  std::int16_t becomes = read_count(value);
  return "culture: " + shown + " counts as " + engine::grouped(becomes) + ", so there " +
         (becomes == 1 ? "is " : "are ") + per_batch(becomes);
}

std::optional<std::string> detached_profile(const char* value, const char* next) {
  if (*value != '\0' || next == nullptr || !has_profile_form(next)) return {};
  return "culture: -u takes its world profile attached, as in -uC73A957-C";
}

std::string report_not_created(const char* name, bool more_arguments,
                               const console::OutputFailure& failure) {
  // An empty name is settled before the failure is looked at, then the refusal of the string file,
  // and last the reason, which may be empty.
  if (*name == '\0')
    return more_arguments ? "culture: -o takes its file name attached, as in -oreport.txt"
                          : "culture: -o has no file name, so there is no report file; "
                            "type one attached, as in -oreport.txt";
  std::string shown = engine::quoted(name, shown_name_bytes);
  if (failure.kept_file)
    return "culture: " + shown + " is the string file in use; it is not made a report file";
  std::string line = "culture: cannot create the report file " + shown;
  return failure.reason.empty() ? line : line + ": " + failure.reason;
}

std::string output_not_written(const char* report_name, const std::string& reason) {
  std::string what = report_name == nullptr ? "culture: cannot write to standard output"
                                            : "culture: cannot write the report file " +
                                                  engine::quoted(report_name, shown_name_bytes);
  return engine::with_reason(what.c_str(), reason);
}

std::optional<std::string> long_option(const char* argument) {
  // A character is read only after the one before it proved to be a hyphen, so a short argument is
  // not read past its terminator. A bare "--" gets no message here or from unknown_option.
  if (argument[0] != '-' || argument[1] != '-' || argument[2] == '\0') return {};
  return "culture: " + engine::quoted(argument, shown_value_bytes) +
         " is no option of culture; culture -h shows the help and man culture tells more";
}

// Speaks where detached_count is silent: for a value without digits, exactly one of the two
// returns a message, depending on whether next is a number.
std::optional<std::string> count_without_digits(const char* value, const char* next) {
  if (!count_text(value).digits.empty() || (next != nullptr && is_number(next))) return {};
  return "culture: " + engine::quoted("-n" + std::string(value), shown_value_bytes) +
         " counts as 0, so there are " + per_batch(0) + "; type the count in digits, as in -n5";
}

std::optional<std::string> upper_case_option(const char* argument) {
  // "-N5" brings the advice to type "-n5". "-X" gives nothing here, since x is no option letter,
  // and is left to unknown_option.
  if (argument[0] != '-' || !is_upper_case(argument[1]) ||
      !is_option_letter(engine::ascii_lower(argument[1])))
    return {};
  std::string instead(argument);
  instead[1] = engine::ascii_lower(instead[1]);
  return skipped(argument) + "options are lower case; type " +
         engine::quoted(instead, shown_value_bytes);
}

std::optional<std::string> unknown_option(const char* argument) {
  // A lone hyphen has the terminator as its letter, which is no option letter, so it is reported
  // here.
  const char letter = argument[0] == '-' ? argument[1] : '\0';
  if (argument[0] != '-' || letter == '-' || is_option_letter(letter) ||
      (is_upper_case(letter) && is_option_letter(engine::ascii_lower(letter))))
    return {};
  return skipped(argument) + "the options are " + option_list() + "; culture -h shows the help";
}

std::optional<std::string> plain_word(const char* argument) {
  // An empty argument gets this message too, as its first character is the terminator and not a
  // hyphen.
  if (argument[0] == '-') return {};
  return skipped(argument) +
         "options begin with a hyphen and take their values attached, as in -n5";
}

}  // namespace control
