// Arbitrary bytes as a string file for culture-check: whatever the bytes,
// the check ends, agrees with the program on whether the file loads, puts
// every finding at a place inside the file, and writes a report in UTF-8
// of one line per finding and a summary.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "findings/characters.h"
#include "findings/report.h"
#include "findings/string_check.h"
#include "harness.h"
#include "strings/entries.h"
#include "strings/locate.h"
#include "strings/text_file.h"

namespace {

bool names_a_load_failure(const findings::Finding& finding) {
  return finding.message.find("answers \"Cannot load\"") != std::string::npos;
}

void check_report(const std::string& report, const findings::CheckResult& result) {
  fuzz::require(!report.empty() && report.back() == '\n', "report ends in LF");
  // Keys are quoted with what does not show escaped, so the report is
  // UTF-8 without a control character, whatever the file holds.
  fuzz::require(findings::first_invalid_utf8(report) == std::string::npos, "the report is UTF-8");
  fuzz::require(std::none_of(report.begin(), report.end(),
                             [](char c) { return c != '\n' && findings::is_control(c); }),
                "no control character in the report but LF");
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
  strings::StringFile file;
  bool loads = strings::load_string_file(file, session.platform);

  findings::CheckResult result =
      findings::check_string_file(session.platform, strings::string_file_name);
  fuzz::require(!result.unreadable, "a file in memory can be read");
  int status = findings::check_exit_status(result);
  fuzz::require(status == 0 || status == 1, "exit status");
  bool any_error = std::any_of(
      result.findings.begin(), result.findings.end(),
      [](const findings::Finding& f) { return f.severity == findings::Severity::error; });
  fuzz::require((status == 1) == any_error, "status follows the errors");
  bool refused = std::any_of(result.findings.begin(), result.findings.end(), names_a_load_failure);
  fuzz::require(refused == !loads, "the checker and the program agree on loading");
  auto editor_lines = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
  for (const findings::Finding& finding : result.findings) {
    fuzz::require(!finding.message.empty(), "every finding says something");
    fuzz::require(finding.line <= editor_lines, "findings lie inside the file");
    fuzz::require((finding.line == 0) == (finding.column == 0), "a line has a column");
    fuzz::require(finding.column <= bytes.size() + 1, "columns lie inside the file");
  }
  bool wide = !findings::wide_form(bytes).empty();
  fuzz::require(!wide || result.findings.size() == 1, "a UTF-16 or UTF-32 file gets one finding");
  fuzz::require(findings::check_string_file(session.platform, strings::string_file_name).findings ==
                    result.findings,
                "the same file gives the same findings");
  check_report(findings::format_check(strings::string_file_name, result), result);
  return 0;
}
