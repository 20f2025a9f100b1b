// culture-worlds' diagnostics: each message one line on standard error,
// as documents::diagnostic_line words it, in the order given.
#ifndef CULTURE_WORLDS_DIAGNOSTICS_H_
#define CULTURE_WORLDS_DIAGNOSTICS_H_

#include <string>

#include "console/seams.h"
#include "documents/list_scans.h"

namespace worlds {

void report(console::Process& process, const std::string& message);
void report(console::Process& process, const documents::Messages& messages);

}  // namespace worlds

#endif  // CULTURE_WORLDS_DIAGNOSTICS_H_
