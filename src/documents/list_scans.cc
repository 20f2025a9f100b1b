/*
 * Scans the lists that passed their first reading and tells what was found in all of them.
 * scan_lists reads each through ListReading, puts a single problem in place of the result when the
 * bytes had changed, and then prints either the list's problems or its warnings. Every line leaves
 * through report.
 */
#include "documents/list_scans.h"

#include <string>
#include <utility>

#include "console/console.h"
#include "engine/shown.h"

namespace worlds {
namespace {

void report_problems(const ListFile& list) {
  for (const ListProblem& problem : list.scan.problems)
    report(where(list, problem.line) + ": " + problem.message);
  // The count includes problems the scan did not keep, and must not be below the number kept, or
  // the subtraction wraps round. With 25 counted and 20 kept, the line says 5 more.
  std::size_t unshown = list.scan.problem_count - list.scan.problems.size();
  if (unshown > 0) report(list.name + ": " + std::to_string(unshown) + " more lines with problems");
}

// Warnings leave the run's status as it is.
void report_warnings(const ListFile& list) {
  const ListScan& scan = list.scan;
  if (scan.worlds == 0)
    report(list.name + (scan.layout.form == ListForm::table
                            ? ": the list has a header and no world; the document has none from it"
                            : ": the list holds no world; the document has none from it"));
  for (const ListProblem& repeat : scan.repeats)
    report(where(list, repeat.line) + ": " + repeat.message);
  std::size_t unshown = scan.repeat_count - scan.repeats.size();
  if (unshown > 0) report(list.name + ": " + std::to_string(unshown) + " more repeated rows");
}

}  // namespace

std::string where(const ListFile& list, std::size_t line) {
  return line == 0 ? list.name : list.name + ":" + std::to_string(line);
}

// Escaped here, where every diagnostic leaves, so that no name in one can
// act on the terminal, whichever message names it.
void report(const std::string& message) {
  console::write_error("culture-worlds: " + engine::escaped(message));
}

bool scan_lists(std::vector<ListFile>& lists, const ListOptions& options) {
  bool clean = true;
  for (ListFile& list : lists) {
    // A list that take_in marked as failed is not read again; its problem is printed below.
    if (list.scan.problem_count == 0) {
      ListReading reading(list);
      list.scan = scan_list(reading, options);
      // Asked only after the scan, which by itself takes a changed list for a shorter one and
      // would count its worlds.
      if (!reading.problem().empty()) mark_failed(list, {0, reading.problem()});
    }
    report_problems(list);
    // A failed list does not end the loop, so one run reports on them all.
    if (list.scan.problem_count > 0)
      clean = false;
    else
      report_warnings(list);
  }
  return clean;
}

void warn_of_unknown_values(const std::vector<ListFile>& lists) {
  std::size_t unknown = 0;
  // Summed over the lists for a single line: 1 and 2 give "3 worlds have".
  for (const ListFile& list : lists) unknown += list.scan.unknown;
  if (unknown == 0) return;
  const bool one = unknown == 1;
  report((one ? std::string("1 world has") : std::to_string(unknown) + " worlds have") +
         " unknown values (?) in " + (one ? "its profile" : "their profiles") +
         "; an unknown value counts as absent and raises nothing; written with the " +
         (one ? "profile" : "profiles") + " as given");
}

}  // namespace worlds
