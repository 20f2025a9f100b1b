// String files for the checker's tests, and a fixture that checks them on
// the in-memory platform.
#ifndef CULTURE_TESTS_FINDINGS_TEST_FIXTURES_H_
#define CULTURE_TESTS_FINDINGS_TEST_FIXTURES_H_

#include <string>
#include <vector>

#include "findings/string_check.h"
#include "strings/keys.h"
#include "test_support.h"

namespace findings {

// A file with an entry for every key the program asks for, except omit:
// zz0, zz1, zz3, zz4, zz5, the topic hp and the aspect keys, one line each.
inline std::string complete_file(const std::string& omit = "") {
  std::vector<std::string> keys{"zz0", "zz1", "zz3", "zz4", "zz5", "hp"};
  for (const std::string& key : strings::every_aspect_key()) keys.push_back(key);
  std::string out;
  for (const std::string& key : keys)
    if (key != omit) out += ":" + key + ":text of " + key + "\r\n";
  return out;
}

class StringCheckTest : public test_support::PlatformTest {
 protected:
  CheckResult check(std::string bytes) {
    platform.files["culture.str"] = std::move(bytes);
    return check_string_file(platform, "culture.str");
  }
};

}  // namespace findings

#endif  // CULTURE_TESTS_FINDINGS_TEST_FIXTURES_H_
