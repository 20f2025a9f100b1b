// Arbitrary bytes as a string file for culture-check: whatever the bytes,
// the check ends, agrees with the program on whether the file loads, puts
// every finding inside the file, and writes a report of one line per
// finding and a summary.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "check/report.h"
#include "check/string_check.h"
#include "harness.h"
#include "strings/entries.h"
#include "strings/text_file.h"

namespace {

bool names_a_load_failure(const check::Finding& finding) {
  return finding.message.find("answers \"Cannot load\"") != std::string::npos;
}

void check_report(const std::string& report, const check::CheckResult& result) {
  fuzz::require(!report.empty() && report.back() == '\n', "report ends in LF");
  fuzz::require(report.find('\r') == std::string::npos, "no CR in the report");
  auto lines = static_cast<std::size_t>(std::count(report.begin(), report.end(), '\n'));
  fuzz::require(lines == result.findings.size() + 1, "one line per finding and a summary");
  for (std::size_t at = 0; at < report.size(); at = report.find('\n', at) + 1)
    fuzz::require(report.compare(at, 12, "culture.str:") == 0, "every line names the file");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  fuzz::Session session;
  session.platform.files[strings::string_file_name] = bytes;
  std::size_t program_lines =
      static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\r'));
  bool loads = strings::build_entry_table();

  check::CheckResult result = check::check_string_file(strings::string_file_name);
  fuzz::require(!result.unreadable, "a file in memory can be read");
  int status = check::check_exit_status(result);
  fuzz::require(status == 0 || status == 1, "exit status");
  bool any_error =
      std::any_of(result.findings.begin(), result.findings.end(),
                  [](const check::Finding& f) { return f.severity == check::Severity::error; });
  fuzz::require((status == 1) == any_error, "status follows the errors");
  bool refused = std::any_of(result.findings.begin(), result.findings.end(), names_a_load_failure);
  fuzz::require(refused == !loads, "the checker and the program agree on loading");
  for (const check::Finding& finding : result.findings) {
    fuzz::require(!finding.message.empty(), "every finding says something");
    fuzz::require(finding.line <= program_lines + 1, "findings lie inside the file");
  }
  fuzz::require(check::check_string_file(strings::string_file_name).findings == result.findings,
                "the same file gives the same findings");
  check_report(check::format_check(strings::string_file_name, result), result);
  return 0;
}
