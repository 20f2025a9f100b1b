/*
 * Checks a string file's bytes and formats the findings under the name given.
 */
#include "web/page_check.h"

#include "findings/report.h"
#include "findings/string_check.h"

namespace web {

std::string check_report(std::string_view bytes, std::string_view name) {
  return findings::format_check(name, findings::check_string_bytes(bytes));
}

}  // namespace web
