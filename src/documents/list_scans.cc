/*
 * Turns the scans of the lists into messages. scan_lists comes first: it reads each list through
 * ListReading, stores the result in list.scan and reports on that list alone. The three warn_of
 * functions then read those stored scans across all lists together, so they have nothing to go on
 * before it has run. For an empty selection, all_selected adds up the counts of the lists and
 * unmet_parts explains each part that met no world. Messages are gathered unescaped and without
 * the program's name, which diagnostic_line adds.
 */
#include "documents/list_scans.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/shown.h"

namespace documents {
namespace {

// The scan can count more problems than it keeps messages for, and the difference becomes one
// closing line: with 25 counted and 20 kept, it says "5 more lines with problems".
void report_problems(const ListFile& list, Messages& said) {
  for (const ListProblem& problem : list.scan.problems)
    said.push_back(where(list, problem.line) + ": " + problem.message);
  std::size_t unshown = list.scan.problem_count - list.scan.problems.size();
  if (unshown > 0)
    said.push_back(list.name + ": " + std::to_string(unshown) + " more lines with problems");
}

// One warning for every location that came without its leading zero.
std::string restored_warning(const ListFile& list) {
  // With three restored locations, the first given as 101, the text runs "3 locations lost their
  // leading zero (as spreadsheets do); read as 0101 for 101 and so on", under the line number of
  // that first one.
  const ListScan& scan = list.scan;
  const std::string& given = scan.first_restored.message;
  const bool one = scan.restored_locations == 1;
  return where(list, scan.first_restored.line) + ": " +
         (one ? std::string("1 location lost its")
              : std::to_string(scan.restored_locations) + " locations lost their") +
         " leading zero (as spreadsheets do); read as 0" + given + " for " + given +
         (one ? "" : " and so on");
}

// Warnings leave the run's status as it is.
void report_warnings(const ListFile& list, Messages& said) {
  const ListScan& scan = list.scan;
  // A list whose worlds were left out by the selection is not called empty here;
  // warn_of_empty_selection speaks of that once all lists are scanned.
  if (scan.worlds == 0 && scan.selected.left_out == 0)
    said.push_back(list.name +
                   (scan.layout.form == ListForm::table
                        ? ": the list has a header and no world; the document has none from it"
                        : ": the list holds no world; the document has none from it"));
  for (const ListProblem& repeat : scan.repeats)
    said.push_back(where(list, repeat.line) + ": " + repeat.message);
  std::size_t unshown = scan.repeat_count - scan.repeats.size();
  if (unshown > 0)
    said.push_back(list.name + ": " + std::to_string(unshown) + " more repeated rows");
  if (scan.restored_locations > 0) said.push_back(restored_warning(list));
}

}  // namespace

std::string where(const ListFile& list, std::size_t line) {
  return line == 0 ? list.name : list.name + ":" + std::to_string(line);
}

// Escaped here, where every diagnostic leaves, so that no name in one can
// act on the terminal, whichever message names it.
std::string diagnostic_line(const std::string& message) {
  return "culture-worlds: " + engine::escaped(message);
}

bool scan_lists(std::vector<ListFile>& lists, const ListOptions& options, Messages& said) {
  bool clean = true;
  for (ListFile& list : lists) {
    // A list that take_in already marked as failed keeps that problem and is not read again, but
    // it is still reported below.
    if (list.scan.problem_count == 0) {
      ListReading reading(list);
      list.scan = scan_list(reading, options);
      if (!reading.problem().empty()) mark_failed(list, {0, reading.problem()});
    }
    // One failed list does not stop the loop, so a single run reports the problems of them all.
    // Warnings are given only for a list without problems.
    report_problems(list, said);
    if (list.scan.problem_count > 0)
      clean = false;
    else
      report_warnings(list, said);
  }
  return clean;
}

namespace {

// What the worlds of every list gave the selection, added up.
ListScan::Selected all_selected(const std::vector<ListFile>& lists, std::size_t tests) {
  // Sized by the number of tests, so that unmet_parts can index every test even when no list has
  // counts for it.
  ListScan::Selected all;
  all.meeting.resize(tests);
  all.values.resize(tests);
  for (const ListFile& list : lists) {
    const ListScan::Selected& one = list.scan.selected;
    all.rows += one.rows;
    all.left_out += one.left_out;
    all.in_subsectors += one.in_subsectors;
    all.in_hexes += one.in_hexes;
    all.known += one.known;
    for (char letter : one.subsectors)
      if (all.subsectors.find(letter) == std::string::npos) all.subsectors += letter;
    // The first range found is copied whole, and the merge below then leaves it unchanged. Later
    // ranges widen it: 0101-0405 and 0302-0810 give 0101-0810.
    if (one.hexes && !all.hexes) all.hexes = one.hexes;
    if (one.hexes && all.hexes) {
      all.hexes->first_column = std::min(all.hexes->first_column, one.hexes->first_column);
      all.hexes->first_row = std::min(all.hexes->first_row, one.hexes->first_row);
      all.hexes->last_column = std::max(all.hexes->last_column, one.hexes->last_column);
      all.hexes->last_row = std::max(all.hexes->last_row, one.hexes->last_row);
    }
    // A list may hold fewer counts than there are tests and then adds nothing for the rest. Its
    // values are indexed by the same number, so they must be at least as many as its counts.
    for (std::size_t test = 0; test < tests && test < one.meeting.size(); ++test) {
      all.meeting[test] += one.meeting[test];
      for (const std::string& value : one.values[test])
        if (std::find(all.values[test].begin(), all.values[test].end(), value) ==
            all.values[test].end())
          all.values[test].push_back(value);
    }
  }
  // Letters were gathered in the order of the lists; sorting makes the warning name them
  // alphabetically.
  std::sort(all.subsectors.begin(), all.subsectors.end());
  return all;
}

// Enough of a value to recognise it.
constexpr std::size_t shown_bytes = 40;

// How many of the values nearest to a test's the warning names.
constexpr std::size_t values_named = 6;

// Column 1 and row 3 give 103, padded to "0103". The min keeps the unsigned subtraction from
// wrapping if the number has more than four digits.
std::string hex_text(int column, int row) {
  std::string text = std::to_string(column * 100 + row);
  return std::string(4 - std::min<std::size_t>(4, text.size()), '0') + text;
}

// The headings of the lists' tables, each once, for a test of a column
// that no list has.
std::vector<std::string> all_headings(const std::vector<ListFile>& lists) {
  std::vector<std::string> headings;
  for (const ListFile& list : lists)
    for (const std::string& heading : list.scan.layout.headings)
      if (!heading.empty() &&
          std::find(headings.begin(), headings.end(), heading) == headings.end())
        headings.push_back(heading);
  return headings;
}

// The warning for the test of where that no world meets.
std::string unmet_test(const std::vector<ListFile>& lists, const ColumnTest& test,
                       std::size_t number, const std::vector<std::string>& values,
                       const std::string& option) {
  // number is the test's place in the selection and also its index in where_columns. One list with
  // the column is enough to make the warning speak of values instead of headings.
  const bool column_found = std::any_of(lists.begin(), lists.end(), [number](const ListFile& list) {
    const std::vector<std::size_t>& columns = list.scan.layout.where_columns;
    return number < columns.size() && columns[number] != no_column;
  });
  if (!column_found) {
    std::vector<std::string> nearest =
        nearest_values(all_headings(lists), {test.heading}, values_named);
    return option + " matches no world: no list has a column headed " +
           engine::quoted(test.heading, shown_bytes) +
           (nearest.empty() ? std::string()
                            : "; the nearest headings are " + listed_with_and(nearest));
  }
  // An empty cell is a value too, shown as (empty) so that it does not vanish from the sentence.
  std::vector<std::string> shown;
  for (const std::string& value : nearest_values(values, test.values, values_named))
    shown.push_back(value.empty() ? "(empty)" : engine::quoted(value, shown_bytes));
  return option + " matches no world; the nearest values of " + test.heading + " are " +
         listed_with_and(shown);
}

// One warning for each part of the selection that no world meets, or one
// for the parts together.
std::vector<std::string> unmet_parts(const std::vector<ListFile>& lists,
                                     const Selection& selection) {
  // Counts are added over all lists first, so a part that meets a world in only one of them is not
  // reported as unmet.
  const ListScan::Selected all = all_selected(lists, selection.where.size());
  const std::vector<std::string> options = selection_options(selection);
  std::vector<std::string> unmet;
  // Index into options, which must hold the parts in the order tested here: subsectors, hexes,
  // then the tests of where. It moves past each part that was given, met or not: with subsectors
  // and hexes both given, the first test is options[2]; with neither, options[0].
  std::size_t option = 0;
  if (!selection.subsectors.empty() && all.in_subsectors == 0) {
    std::vector<std::string> letters;
    for (char letter : all.subsectors) letters.emplace_back(1, letter);
    unmet.push_back(options[option] + " matches no world; " +
                    (letters.empty() ? std::string("no world lies in a subsector")
                                     : "the worlds are in subsector" +
                                           std::string(letters.size() == 1 ? " " : "s ") +
                                           listed_with_and(letters)));
  }
  option += !selection.subsectors.empty();
  if (selection.hexes && all.in_hexes == 0)
    unmet.push_back(options[option] + " matches no world; " +
                    (all.hexes ? "the worlds' locations lie within " +
                                     hex_text(all.hexes->first_column, all.hexes->first_row) + "-" +
                                     hex_text(all.hexes->last_column, all.hexes->last_row)
                               : std::string("no world has a location of four digits")));
  option += selection.hexes.has_value();
  for (std::size_t test = 0; test < selection.where.size(); ++test, ++option)
    if (all.meeting[test] == 0)
      unmet.push_back(
          unmet_test(lists, selection.where[test], test, all.values[test], options[option]));
  // Names its option itself, so it needs no index.
  if (selection.skip_unknown && all.known == 0)
    unmet.emplace_back("--skip-unknown leaves no world: every world's profile is unknown");
  // Reached when each part meets some world but none meets them all, as when the worlds in the
  // chosen subsector all lie outside the chosen hexes. The result therefore has at least one
  // message.
  if (unmet.empty()) {
    std::string all_options;
    for (const std::string& each : options) all_options += (all_options.empty() ? "" : " ") + each;
    unmet.push_back("no world meets every part of the selection (" + all_options +
                    ") at once, though each part meets some");
  }
  return unmet;
}

}  // namespace

Messages warn_of_empty_selection(const std::vector<ListFile>& lists, const Selection& selection) {
  if (selection.empty()) return {};
  std::size_t worlds = 0;
  std::size_t left_out = 0;
  for (const ListFile& list : lists) {
    worlds += list.scan.worlds;
    left_out += list.scan.selected.left_out;
  }
  // One world left in any list is enough for silence. With none left out either, the lists held no
  // worlds to begin with, and scan_lists has already said so of those it could scan.
  if (worlds > 0 || left_out == 0) return {};
  Messages said = unmet_parts(lists, selection);
  for (std::string& warning : said) warning += "; the document has no world";
  return said;
}

Messages warn_of_unknown_columns(const std::vector<ListFile>& lists,
                                 const std::vector<std::string>& columns) {
  // Headings that same_heading takes as equal are listed once, in the spelling met first.
  // other_columns holds indexes into the headings of the same layout, so the two must be read from
  // the same list.
  std::vector<std::string> present;
  for (const ListFile& list : lists)
    for (std::size_t column : list.scan.layout.other_columns)
      if (std::none_of(present.begin(), present.end(), [&](const std::string& heading) {
            return same_heading(heading, list.scan.layout.headings[column]);
          }))
        present.push_back(list.scan.layout.headings[column]);
  // Compared with same_heading as well, so a name counts as found by the same rule that merged the
  // headings.
  std::vector<std::string> missing;
  for (const std::string& name : columns)
    if (std::none_of(present.begin(), present.end(),
                     [&name](const std::string& heading) { return same_heading(heading, name); }))
      missing.push_back(engine::quoted(name, shown_bytes));
  if (missing.empty()) return {};
  return {"--columns: no list has " +
          std::string(missing.size() == 1 ? "the column " : "the columns ") +
          listed_with_and(missing) +
          (present.empty() ? std::string("; the lists have no other columns")
                           : "; the lists' other columns are " + listed_with_and(present))};
}

Messages warn_of_unknown_values(const std::vector<ListFile>& lists) {
  // Added up over the lists, so the run gets one warning however many lists hold such worlds; 2 in
  // one and 3 in another read "5 worlds have unknown values (?) in their profiles".
  std::size_t unknown = 0;
  for (const ListFile& list : lists) unknown += list.scan.unknown;
  if (unknown == 0) return {};
  const bool one = unknown == 1;
  return {(one ? std::string("1 world has") : std::to_string(unknown) + " worlds have") +
          " unknown values (?) in " + (one ? "its profile" : "their profiles") +
          "; an unknown value counts as absent and raises nothing; written with the " +
          (one ? "profile" : "profiles") + " as given"};
}

}  // namespace documents
