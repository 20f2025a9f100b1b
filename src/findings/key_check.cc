/*
 * Explains why a key that resembles an aspect key is never printed, and lists the aspect keys that
 * have no entry. For the first, the key is stripped of invisible characters and judged by its
 * shape, then tested against one rule after another until one gives the reason. For the second,
 * the aspect table is walked and neighbouring gaps are joined into runs. Both rest on the tables
 * in strings/keys.h, so their messages follow a change there.
 */
#include "findings/key_check.h"

#include <algorithm>

#include "engine/ascii_case.h"
#include "engine/blanks.h"
#include "findings/characters.h"
#include "strings/keys.h"

namespace findings {
namespace {

// The key without its invisible characters, blanks and tabs included, and
// whether any of those was neither a blank nor a tab.
std::string visible_part(std::string_view key, bool& invisible) {
  std::string out;
  invisible = false;
  std::string name;
  for (std::size_t at = 0; at < key.size();) {
    // A length of 0 means that a visible byte comes next. The name is filled in by the call but
    // not used here.
    if (std::size_t length = invisible_at(key.substr(at), name)) {
      invisible = invisible || !engine::is_blank(key[at]);
      at += length;
    } else {
      out += key[at++];
    }
  }
  return out;
}

// Two letters, then digits or signs with at least one digit, once the
// invisible characters are left out: IC7, ic13, "ic 7".
bool looks_like_aspect_key(std::string_view visible) {
  // The size test comes first, as it guards the two index reads.
  if (visible.size() < 3 || !is_letter(visible[0]) || !is_letter(visible[1])) return false;
  bool digit = false;
  for (char c : visible.substr(2)) {
    if (is_digit(c))
      digit = true;
    else if (c != '+' && c != '-')
      return false;
  }
  return digit;
}

bool is_aspect_key(std::string_view key) {
  // Built once, on the first call. The match is exact, so "IC7" is not found even where "ic7" is.
  static const std::vector<std::string> keys = strings::every_aspect_key();
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// "ic2 to ic6", or "ic7" for a run of one.
std::string value_run(const char* code, int first, int last) {
  std::string out = code + std::to_string(first);
  if (last != first) out += std::string(" to ") + code + std::to_string(last);
  return out;
}

// "a", "a and b", "a, b and c".
std::string listed(const std::vector<std::string>& items) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += i + 1 == items.size() ? " and " : ", ";
    out += items[i];
  }
  return out;
}

}  // namespace

std::string unreachable_reason(std::string_view key) {
  bool invisible = false;
  std::string visible = visible_part(key, invisible);
  // The shape is judged on the stripped key but membership on the key as written, so "ic 7" goes
  // on to get a reason.
  if (!looks_like_aspect_key(visible) || is_aspect_key(key)) return {};
  std::string code{engine::ascii_lower(visible[0]), engine::ascii_lower(visible[1])};
  if (code == "zz") return {};
  // An index equal to aspect_count means not found, and must be ruled out before aspect_keys is
  // indexed below.
  std::size_t index = strings::aspect_index(code);
  if (index == strings::aspect_count) return code + " is no aspect code";
  if (visible.substr(0, 2) != code) return "aspect codes are lower case";
  if (invisible) return "aspect keys hold no invisible characters";
  std::string_view value = std::string_view(visible).substr(2);
  // Other invisible characters have returned already, so a difference in size can only come from
  // blanks or tabs.
  if (visible.size() != key.size() || value.find_first_not_of("0123456789") != std::string::npos)
    return "aspect keys hold no blanks or signs";
  if (value.size() > 1 && value[0] == '0') return "aspect values have no leading zeros";
  return code + " runs from " + std::to_string(strings::aspect_keys[index].lowest()) + " to " +
         std::to_string(strings::aspect_keys[index].highest());
}

std::vector<std::string> missing_aspect_keys(
    const std::function<bool(const std::string&)>& has_entry) {
  std::vector<std::string> messages;
  for (const strings::AspectKeys& aspect : strings::aspect_keys) {
    std::vector<std::string> runs;
    int missing = 0;
    // With only ic7 present in a range of 2 to 12, value 2 extends last to 6 and gives "ic2 to
    // ic6"; the loop resumes at 7, skips it, and makes the run "ic8 to ic12".
    for (int value = aspect.lowest(); value <= aspect.highest(); ++value) {
      if (has_entry(aspect.code + std::to_string(value))) continue;
      int last = value;
      while (last < aspect.highest() && !has_entry(aspect.code + std::to_string(last + 1))) ++last;
      runs.push_back(value_run(aspect.code, value, last));
      missing += last - value + 1;
      value = last;
    }
    // The wording depends on the number of keys, not runs: a single run "ic2 to ic6" still takes
    // "entries".
    if (missing > 0)
      messages.push_back((missing == 1 ? "no entry for " : "no entries for ") + listed(runs));
  }
  return messages;
}

}  // namespace findings
