// A string file of the user's own: culture-check's report of it.  Whether
// culture would load it is load_string_file's answer (web/page_run.h), and
// what the page keeps when it would not is the page's own choice.
#ifndef CULTURE_WEB_PAGE_CHECK_H_
#define CULTURE_WEB_PAGE_CHECK_H_

#include <string>
#include <string_view>

namespace web {

// What culture-check writes for bytes in a file called name: a line per
// finding, "NAME:LINE:COLUMN: SEVERITY: MESSAGE", then its summary line.
std::string check_report(std::string_view bytes, std::string_view name);

}  // namespace web

#endif  // CULTURE_WEB_PAGE_CHECK_H_
