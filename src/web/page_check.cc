/*
 * Makes the bytes the platform's string file, checks it under its fixed name and formats the
 * findings under the caller's.
 */
#include "web/page_check.h"

#include "findings/report.h"
#include "findings/string_check.h"
#include "strings/locate.h"

namespace web {

std::string check_report(PagePlatform& platform, const std::string& bytes, std::string_view name) {
  platform.set_string_file(bytes);
  return check::format_check(name, check::check_string_file(strings::string_file_name));
}

}  // namespace web
