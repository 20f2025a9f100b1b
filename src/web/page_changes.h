// A culture's changes as the page's link carries them: "ic5.pr9", each
// part an aspect's code and the value it takes, joined by dots, in table
// order.  The parts the page cannot apply are left out, each with a
// reason, and the rest applied.
#ifndef CULTURE_WEB_PAGE_CHANGES_H_
#define CULTURE_WEB_PAGE_CHANGES_H_

#include <string>
#include <string_view>
#include <vector>

#include "generation/aspects.h"

namespace web {

struct AppliedChanges {
  generation::AspectValues values{};
  // What was left out and why, a sentence each, its text escaped.
  std::vector<std::string> left_out;
};

// values with the changes of text applied: a part of an unknown aspect, of
// a value outside the aspect's dice (the profile's additions included) or
// not of the form CODE and decimal digits is left out.  A later part for
// the same aspect replaces an earlier one.
AppliedChanges apply_changes(const generation::AspectValues& values, std::string_view text);

}  // namespace web

#endif  // CULTURE_WEB_PAGE_CHANGES_H_
