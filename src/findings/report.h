// The checker's report: the wording shared by its messages, and the lines
// that name each finding's place in the file.
#ifndef CULTURE_FINDINGS_REPORT_H_
#define CULTURE_FINDINGS_REPORT_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "findings/string_check.h"

namespace findings {

// 1048576 as "1,048,576".
std::string grouped(std::size_t number);

// 0xE9 as "0xE9".
std::string hex_byte(unsigned char byte);

// One line per finding, "NAME:LINE:COLUMN: SEVERITY: MESSAGE", or
// "NAME: SEVERITY: MESSAGE" for the file as a whole, then a summary line;
// LF line ends; the name and the messages escaped (engine::escaped).
std::string format_check(std::string_view file_name, const CheckResult& result);

}  // namespace findings

#endif  // CULTURE_FINDINGS_REPORT_H_
