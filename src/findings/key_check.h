// What the checker says about keys: keys that read like aspect keys but
// that no culture prints, and the aspect keys a file leaves out.
#ifndef CULTURE_FINDINGS_KEY_CHECK_H_
#define CULTURE_FINDINGS_KEY_CHECK_H_

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace findings {

// Why a key that looks like an aspect key is never printed for a culture;
// empty when it is an aspect key, looks like none, or is one of the fixed
// zz keys.
std::string unreachable_reason(std::string_view key);

// One message per aspect with keys that has_entry says are missing, such
// as "no entries for ic2 to ic6 and ic8 to ic12", in the order of the
// aspect table.
std::vector<std::string> missing_aspect_keys(
    const std::function<bool(const std::string&)>& has_entry);

}  // namespace findings

#endif  // CULTURE_FINDINGS_KEY_CHECK_H_
