/*
 * Writes messages to standard error one by one; the overload for several calls the other for each.
 */
#include "worlds/diagnostics.h"

namespace worlds {

void report(console::Process& process, const std::string& message) {
  process.write_error(documents::diagnostic_line(message));
}

void report(console::Process& process, const documents::Messages& messages) {
  for (const std::string& message : messages) report(process, message);
}

}  // namespace worlds
