/*
 * Words the checker's results as text: numbers, bytes, and a report with a line per finding and a
 * closing summary. The report is built in one pass that also adds up the totals.
 */
#include "findings/report.h"

#include <cstdint>

#include "engine/shown.h"

namespace findings {
namespace {

std::string counted(std::size_t count, const char* noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

}  // namespace

std::string grouped(std::size_t number) {
  return engine::grouped(static_cast<std::int64_t>(number));
}

std::string hex_byte(unsigned char byte) {
  constexpr char hex[] = "0123456789ABCDEF";
  // The high four bits pick the first digit, the low four the second: 0xE9 gives 14 and 9, so
  // "E9".
  return {'0', 'x', hex[byte >> 4], hex[byte & 15]};
}

std::string format_check(std::string_view name, const CheckResult& result) {
  // The name and the messages as a terminal may show them: a message
  // quotes the file's own bytes.
  const std::string file_name = engine::escaped(name);
  std::string out;
  std::size_t errors = 0;
  std::size_t total = 0;
  for (const Finding& finding : result.findings) {
    out.append(file_name);
    if (finding.line != 0)
      out += ':' + std::to_string(finding.line) + ':' + std::to_string(finding.column);
    bool error = finding.severity == Severity::error;
    // A finding may stand for several, so its count is added rather than 1; warnings are later
    // derived as total less errors.
    errors += error ? finding.count : 0;
    total += finding.count;
    out += error ? ": error: " : ": warning: ";
    out += engine::escaped(finding.message);
    out += '\n';
  }
  out.append(file_name);
  if (total == 0)
    out += ": no findings\n";
  else
    out += ": " + counted(total, "finding") + " (" + counted(errors, "error") + ", " +
           counted(total - errors, "warning") + ")\n";
  return out;
}

}  // namespace findings
