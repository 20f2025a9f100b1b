// A string file of the user's own: culture-check's report of it.  Whether
// culture would load it is load_string_file's answer (web/page_run.h), and
// what the page keeps when it would not is the page's own choice.
#ifndef CULTURE_WEB_PAGE_CHECK_H_
#define CULTURE_WEB_PAGE_CHECK_H_

#include <string>
#include <string_view>

#include "web/page_platform.h"

namespace web {

// What culture-check writes for bytes in a file called name: a line per
// finding, "NAME:LINE:COLUMN: SEVERITY: MESSAGE", then its summary line.
// Leaves bytes as the platform's string file, not loaded.
std::string check_report(PagePlatform& platform, const std::string& bytes, std::string_view name);

}  // namespace web

#endif  // CULTURE_WEB_PAGE_CHECK_H_
