/*
 * Parses the values of --subsector, --hex and --where, tests locations and profiles, and words a
 * Selection both as command-line options and as a phrase for a document. The parsers return either
 * a Failure that quotes the bad value or a normalised result: letters sorted without repeats, and
 * corners in rising order. The later functions rely on that form, as in_hexes matches nothing when
 * first is above last, and the letters are written as stored. Text must pass is_location before
 * two_digits reads it.
 */
#include "documents/selection.h"

#include <algorithm>
#include <numeric>

#include "engine/ascii_case.h"
#include "engine/shown.h"

namespace documents {
namespace {

// Enough of a bad value to recognise it.
constexpr std::size_t shown_bytes = 40;

// The sizes divide evenly into 32 / 8 = 4 subsectors across and 40 / 10 = 4 down, 16 in all. The
// letters A to P written out in parse_subsectors and subsector_named depend on that count.
constexpr int sector_columns = 32;
constexpr int sector_rows = 40;
constexpr int subsector_columns = 8;
constexpr int subsector_rows = 10;
constexpr int subsectors_across = sector_columns / subsector_columns;

// Checks the form only: 0000 and 9999 pass, and subsector_of tests the bounds of a sector itself.
bool is_location(std::string_view text) {
  return text.size() == 4 &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Reads the first two bytes unchecked and ignores the rest, so "0810" gives 8. The caller must
// have made sure that both are digits.
int two_digits(std::string_view text) { return (text[0] - '0') * 10 + (text[1] - '0'); }

// The pieces of text between separators, empty ones included.
std::vector<std::string> pieces(std::string_view text, char separator) {
  std::vector<std::string> found;
  for (;;) {
    std::size_t end = text.find(separator);
    // When no separator is left, end is npos and substr takes all that remains, so the last piece
    // is added before the return. Empty text thus gives one empty piece, never an empty vector.
    found.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) return found;
    text.remove_prefix(end + 1);
  }
}

// The Levenshtein distance of a and b, ignoring the case of ASCII letters.
std::size_t edit_distance(std::string_view a, std::string_view b) {
  // One row stands in for the whole table: after round i, row[j] is the distance from the first i
  // bytes of a to the first j of b. It starts as 0, 1, 2 and so on, the cost of inserting j bytes.
  std::vector<std::size_t> row(b.size() + 1);
  std::iota(row.begin(), row.end(), std::size_t{0});
  for (std::size_t i = 1; i <= a.size(); ++i) {
    // Holds the value up and to the left, which the writes to row would otherwise destroy before
    // it is used.
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      std::size_t above = row[j];
      std::size_t change = engine::ascii_lower(a[i - 1]) == engine::ascii_lower(b[j - 1]) ? 0 : 1;
      row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + change});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// The inverse of two_digits for a pair: column 8 and row 10 give "0810". Both numbers must be from
// 0 to 99, or the first character is no digit.
std::string location_text(int column, int row) {
  std::string text;
  for (int number : {column, row}) {
    text += static_cast<char>('0' + number / 10);
    text += static_cast<char>('0' + number % 10);
  }
  return text;
}

}  // namespace

engine::Result<std::string> parse_subsectors(std::string_view text) {
  std::string letters;
  for (char c : text) {
    char letter = engine::ascii_upper(c);
    if (letter < 'A' || letter > 'P')
      return engine::Failure{"--subsector=" + engine::quoted(text, shown_bytes) +
                             ": subsectors are letters from A to P"};
    // Repeats are dropped here and the order is settled by the sort below: "dCa" gathers as DCA
    // and returns as ACD.
    if (letters.find(letter) == std::string::npos) letters += letter;
  }
  std::sort(letters.begin(), letters.end());
  return letters;
}

engine::Result<HexRange> parse_hexes(std::string_view text) {
  // Only the first dash splits, so in 0101-0810-0101 the second part is "0810-0101", which fails
  // the test for four digits.
  std::size_t dash = text.find('-');
  std::string_view first = text.substr(0, dash);
  // A single location is a rectangle of one hex.
  std::string_view last = dash == std::string_view::npos ? first : text.substr(dash + 1);
  if (!is_location(first) || !is_location(last))
    return engine::Failure{"--hex=" + engine::quoted(text, shown_bytes) +
                           ": a rectangle of locations is two of four digits, as in 0101-0810"};
  HexRange hexes{two_digits(first), two_digits(first.substr(2)), two_digits(last),
                 two_digits(last.substr(2))};
  // Columns and rows are swapped separately, so any two opposite corners will do: 0801-0110
  // becomes columns 1 to 8 and rows 1 to 10.
  if (hexes.first_column > hexes.last_column) std::swap(hexes.first_column, hexes.last_column);
  if (hexes.first_row > hexes.last_row) std::swap(hexes.first_row, hexes.last_row);
  return hexes;
}

engine::Result<ColumnTest> parse_column_test(std::string_view text) {
  std::size_t equals = text.find('=');
  if (equals == 0 || equals == std::string_view::npos)
    return engine::Failure{"--where=" + engine::quoted(text, shown_bytes) +
                           ": a test is COLUMN=VALUE, as in --where=Zone=A"};
  // The first equals sign ends the heading, so a value may hold further ones. "Zone=" gives one
  // empty value, which selection_fact words as "empty".
  return ColumnTest{std::string(text.substr(0, equals)), pieces(text.substr(equals + 1), ',')};
}

char subsector_of(std::string_view location) {
  if (!is_location(location)) return 0;
  int column = two_digits(location);
  int row = two_digits(location.substr(2));
  if (column < 1 || column > sector_columns || row < 1 || row > sector_rows) return 0;
  // Columns and rows count from 1, hence the subtractions, and the row's division must come before
  // the multiplication. For 1921, (21 - 1) / 10 * 4 = 8 and (19 - 1) / 8 = 2, so the letter is A +
  // 10 = K.
  return static_cast<char>('A' + (row - 1) / subsector_rows * subsectors_across +
                           (column - 1) / subsector_columns);
}

char subsector_named(std::string_view field) {
  if (field.size() != 1) return 0;
  const char letter = engine::ascii_upper(field[0]);
  return letter >= 'A' && letter <= 'P' ? letter : '\0';
}

bool in_hexes(const HexRange& hexes, std::string_view location) {
  if (!is_location(location)) return false;
  int column = two_digits(location);
  int row = two_digits(location.substr(2));
  return column >= hexes.first_column && column <= hexes.last_column && row >= hexes.first_row &&
         row <= hexes.last_row;
}

bool is_wholly_unknown(std::string_view profile) {
  // Index 7 is the separator's place, and whatever stands there is ignored. An empty profile
  // passes the loop but does not count as unknown.
  for (std::size_t i = 0; i < profile.size(); ++i)
    if (i != 7 && profile[i] != '?') return false;
  return !profile.empty();
}

std::vector<std::string> selection_options(const Selection& selection) {
  std::vector<std::string> options;
  if (!selection.subsectors.empty()) options.push_back("--subsector=" + selection.subsectors);
  if (const auto& h = selection.hexes)
    options.push_back("--hex=" + location_text(h->first_column, h->first_row) + "-" +
                      location_text(h->last_column, h->last_row));
  for (const ColumnTest& test : selection.where) {
    std::string values;
    // Joins with bare commas, which parse_column_test splits into the same values again: "" and "N
    // S" give ",N S". Nothing is quoted for a shell here.
    for (std::size_t i = 0; i < test.values.size(); ++i)
      values += (i == 0 ? "" : ",") + test.values[i];
    options.push_back("--where=" + test.heading + "=" + values);
  }
  if (selection.skip_unknown) options.emplace_back("--skip-unknown");
  return options;
}

std::string selection_fact(const Selection& selection) {
  std::vector<std::string> parts;
  const std::string& letters = selection.subsectors;
  if (!letters.empty()) {
    std::vector<std::string> each;
    for (char letter : letters) each.emplace_back(1, letter);
    parts.push_back((letters.size() == 1 ? "subsector " : "subsectors ") + listed_with_and(each));
  }
  if (const auto& h = selection.hexes)
    parts.push_back("hexes " + location_text(h->first_column, h->first_row) + " to " +
                    location_text(h->last_column, h->last_row));
  for (const ColumnTest& test : selection.where) {
    std::string values;
    // The last value is joined with "or", and an empty one is named so that it can be seen: "Bases
    // empty or N S".
    for (std::size_t i = 0; i < test.values.size(); ++i)
      values += (i == 0                       ? ""
                 : i + 1 < test.values.size() ? ", "
                                              : " or ") +
                (test.values[i].empty() ? std::string("empty") : test.values[i]);
    parts.push_back(test.heading + " " + values);
  }
  if (selection.skip_unknown) parts.emplace_back("worlds of unknown profile left out");
  std::string fact;
  for (const std::string& part : parts) fact += (fact.empty() ? "" : ", ") + part;
  return fact;
}

std::string listed_with_and(const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i)
    text += (i == 0 ? "" : i + 1 < items.size() ? ", " : " and ") + items[i];
  return text;
}

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): the values, then the ones wanted
std::vector<std::string> nearest_values(const std::vector<std::string>& values,
                                        const std::vector<std::string>& wanted, std::size_t count) {
  // Pairs compare by distance first and then by text, so the sort alone settles ties.
  std::vector<std::pair<std::size_t, std::string>> ranked;
  for (const std::string& value : values) {
    // With nothing wanted, every distance stays at this maximum and the values come out in the
    // order of their text.
    std::size_t nearest = std::string::npos;
    for (const std::string& want : wanted) nearest = std::min(nearest, edit_distance(value, want));
    ranked.emplace_back(nearest, value);
  }
  std::sort(ranked.begin(), ranked.end());
  std::vector<std::string> nearest;
  for (std::size_t i = 0; i < ranked.size() && i < count; ++i)
    nearest.push_back(std::move(ranked[i].second));
  return nearest;
}

}  // namespace documents
