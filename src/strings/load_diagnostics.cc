/*
 * Turns the record of a failed load into lines for standard error. The search ends at the first
 * name that exists, so after a find only the last name carries a reason from the loader, and the
 * names before it are reported as not found. Names are quoted under one length limit.
 */
#include "strings/load_diagnostics.h"

#include "engine/shown.h"
#include "strings/text_file.h"

namespace strings {
namespace {

// Enough for any installed path, short of flooding the terminal.
constexpr std::size_t shown_name_bytes = 300;

// Why the file that was found gave no lines, in the system's words where
// it gave any, otherwise in the loader's.
std::string loader_reason(const strings::StringFileLoad& load) {
  // The file was read but held no line. This relies on being called only after a failed load,
  // since lines that did load would get the same answer.
  if (load.lines)
    return load.length == 0 ? "the file is empty" : "no lines, because line ends must be CR LF";
  const strings::LoadError& error = load.lines.error();
  switch (error.step) {
    case strings::load_cannot_open:
      return error.reason.empty() ? "cannot be opened" : error.reason;
    case strings::load_too_large:
      return "larger than " + engine::grouped(strings::max_text_file_bytes) + " bytes";
    case strings::load_cannot_allocate:
      return "not enough memory to load it";
    default:
      return engine::with_reason("cannot be read", error.reason);
  }
}

std::string cannot_load(const std::string& program, const std::string& name,
                        const std::string& reason) {
  return program + ": cannot load " + engine::quoted(name, shown_name_bytes) + ": " + reason;
}

}  // namespace

std::vector<std::string> load_failure_lines(const strings::StringFileLoad& load,
                                            const std::string& program) {
  const std::vector<std::string>& names = load.search.looked_at;
  std::vector<std::string> lines;
  // With three names and a find, two were missing and the third is left for loader_reason; a find
  // implies at least one name, so the subtraction cannot wrap.
  std::size_t missing = load.search.found ? names.size() - 1 : names.size();
  for (std::size_t i = 0; i < missing; ++i)
    lines.push_back(cannot_load(program, names[i], "not found"));
  if (load.search.found) {
    lines.push_back(cannot_load(program, names.back(), loader_reason(load)));
    lines.push_back(program + ": culture-check " + engine::quoted(names.back(), shown_name_bytes) +
                    " tells more");
  } else {
    lines.push_back(program + ": no string file found; culture-check FILE tells more about one");
  }
  return lines;
}

}  // namespace strings
