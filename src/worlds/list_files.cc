#include "worlds/list_files.h"

#include <memory>
#include <string_view>

#include "console/console.h"
#include "engine/shown.h"

namespace worlds {
namespace {

constexpr std::size_t block = std::size_t{64} * 1024;

void fail(ListFile& list, ListProblem problem) {
  list.scan = ListScan{};
  list.scan.problems.push_back(std::move(problem));
  list.scan.problem_count = 1;
}

// The first reading.  A file that can be sought is read again from its
// start later; any other is copied as it is read.  Reading stops where
// the bytes are plainly no text list, so that /dev/zero or a binary file
// ends at once instead of filling the disk.
void take_in(ListFile& list, std::unique_ptr<console::InputFile> file) {
  list.identity = file->identity();
  std::unique_ptr<console::SpoolFile> copy;
  if (!file->seek_start()) {
    copy = console::create_spool();
    if (!copy) {
      fail(list, {0, "cannot keep a copy of it in the folder for temporary files (TMPDIR): " +
                         console::input_failure_reason()});
      return;
    }
  }
  TextCheck check;
  std::string bytes(block, '\0');
  for (;;) {
    std::int64_t got = file->read(bytes.data(), block);
    if (got < 0) {
      fail(list, {0, "cannot be read: " + console::input_failure_reason()});
      return;
    }
    if (got == 0) break;
    std::string_view taken(bytes.data(), static_cast<std::size_t>(got));
    list.size += taken.size();
    list.digest = digest_of(taken, list.digest);
    if (!check.take(taken)) break;
    if (copy && !copy->write(taken.data(), taken.size())) {
      fail(list, {0, "cannot keep a copy of it in the folder for temporary files (TMPDIR): " +
                         console::input_failure_reason()});
      return;
    }
  }
  ListProblem problem = check.finish();
  if (!problem.message.empty()) fail(list, std::move(problem));
  if (copy)
    list.held = std::move(copy);
  else if (list.path.empty())
    list.held = std::move(file);
}

void report_problems(const ListFile& list) {
  for (const ListProblem& problem : list.scan.problems)
    report(where(list, problem.line) + ": " + problem.message);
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

bool open_lists(const std::vector<std::string>& names, std::vector<ListFile>& lists) {
  std::vector<std::string> wanted = names;
  if (wanted.empty()) wanted.emplace_back(standard_input_argument);
  bool all = true;
  for (const std::string& name : wanted) {
    ListFile list;
    std::unique_ptr<console::InputFile> file;
    if (name == standard_input_argument) {
      list.name = standard_input_name;
      file = console::open_standard_input();
    } else {
      list.name = name;
      list.path = name;
      file = console::open_readable(name.c_str());
    }
    if (!file) {
      report("cannot read " + list.name + ": " + console::input_failure_reason());
      all = false;
      continue;
    }
    take_in(list, std::move(file));
    lists.push_back(std::move(list));
  }
  return all;
}

bool scan_lists(std::vector<ListFile>& lists, const ListOptions& options) {
  bool clean = true;
  for (ListFile& list : lists) {
    if (list.scan.problem_count == 0) {
      ListReading reading(list);
      list.scan = scan_list(reading, options);
      if (!reading.problem().empty()) fail(list, {0, reading.problem()});
    }
    report_problems(list);
    if (list.scan.problem_count > 0)
      clean = false;
    else
      report_warnings(list);
  }
  return clean;
}

}  // namespace worlds
