#include "documents/world_list.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <optional>

#include "documents/list_lines.h"
#include "documents/list_text.h"
#include "documents/repeat_filter.h"
#include "engine/ascii_case.h"
#include "engine/blanks.h"
#include "engine/shown.h"
#include "engine/utf8.h"
#include "generation/profile.h"

namespace documents {

bool same_heading(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return engine::ascii_lower(x) == engine::ascii_lower(y);
         });
}

namespace {

constexpr char example_profile[] = "A788899-C";
constexpr std::size_t profile_size = 9;
// Enough of a bad value to recognise it.
constexpr std::size_t shown_bytes = 40;

bool is_profile_digit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); }

std::string_view trimmed(std::string_view text, bool tabs) {
  auto blank = [tabs](char c) { return c == ' ' || (tabs && c == '\t'); };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

constexpr char quote = '"';

// Where a field that starts at at begins its text: after its spaces.
std::size_t field_start(std::string_view record, std::size_t at) {
  while (at < record.size() && record[at] == ' ') ++at;
  return at;
}

// After the quote at open, the closing quote of a quoted field, as RFC
// 4180 reads one: a doubled quote is a quote of its text.  npos when the
// record ends inside the quotes.
std::size_t closing_quote(std::string_view record, std::size_t open) {
  for (std::size_t at = open + 1;;) {
    std::size_t found = record.find(quote, at);
    if (found == std::string_view::npos || found + 1 == record.size() || record[found + 1] != quote)
      return found;
    at = found + 2;
  }
}

// The fields of a record without quotes, each without the spaces around
// it, viewing the record.
void split_plain_fields(std::string_view record, char separator,
                        std::vector<std::string_view>& fields) {
  for (;;) {
    std::size_t end = record.find(separator);
    fields.push_back(trimmed(record.substr(0, end), false));
    if (end == std::string_view::npos) return;
    record.remove_prefix(end + 1);
  }
}

// The text of the quoted field between the quotes at open and close,
// with "" read as a quote, added to unquoted.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): the two quotes, in order
std::string_view add_unquoted(std::string_view record, std::size_t open, std::size_t close,
                              std::string& unquoted) {
  std::size_t text = unquoted.size();
  // Every quote before the closing one is the first of a pair.
  for (std::size_t i = open + 1; i < close; ++i) {
    unquoted += record[i];
    if (record[i] == quote) ++i;
  }
  return std::string_view(unquoted).substr(text);
}

// The fields of a table's record, each without the spaces around it.  A
// field that starts with a quote and ends with its closing quote holds
// the text between them, as RFC 4180 reads it; any other field is read as
// it is, and so is a quote that a tab-separated line does not close, as a
// line of such a list is one row.  Unquoted fields view unquoted, which is
// made large enough at once never to move.
void split_fields(std::string_view record, char separator, std::vector<std::string_view>& fields,
                  std::string& unquoted) {
  fields.clear();
  if (record.find(quote) == std::string_view::npos) {
    split_plain_fields(record, separator, fields);
    return;
  }
  unquoted.clear();
  unquoted.reserve(record.size());
  constexpr std::size_t none = std::string_view::npos;
  for (std::size_t at = 0;;) {
    const std::size_t start = field_start(record, at);
    const bool opens = start < record.size() && record[start] == quote;
    std::size_t close = opens ? closing_quote(record, start) : none;
    if (opens && close == none && separator != '\t') close = record.size();
    const std::size_t end = record.find(separator, close == none ? start : close);
    const bool whole =
        close != none && (close == record.size() ||
                          trimmed(record.substr(close + 1, end - close - 1), false).empty());
    fields.push_back(trimmed(
        whole ? add_unquoted(record, start, close, unquoted) : record.substr(at, end - at), false));
    if (end == none) return;
    at = end + 1;
  }
}

// Follows a table's record byte by byte, as its lines come, to tell
// whether it ends inside a quoted field, which then goes on on the next
// line: a field may hold a line break.  It reads quotes as split_fields
// does.
class QuoteState {
 public:
  explicit QuoteState(char separator) : separator_(separator) {}

  // Takes the next bytes of the record; true when they end inside quotes.
  bool take(std::string_view bytes) {
    for (char c : bytes) state_ = next(c);
    return state_ == State::quoted;
  }

 private:
  // pending: a quote inside quotes, which closes them unless another
  // follows; rest: the text of a field outside quotes.
  enum class State { start, quoted, pending, rest };

  State next(char c) const {
    if (state_ == State::quoted) return c == quote ? State::pending : State::quoted;
    if (c == separator_) return State::start;
    if (state_ == State::start && c == ' ') return State::start;
    if (state_ != State::rest && c == quote) return State::quoted;
    return State::rest;
  }

  char separator_;
  State state_ = State::start;
};

// Only a comma- or semicolon-separated record goes on over several lines.
bool ends_in_quotes(std::string_view record, char separator) {
  return separator != '\t' && record.find(quote) != std::string_view::npos &&
         QuoteState(separator).take(record);
}

// A table's separator, from its header line: a tab wherever the line has
// one; else the semicolon or the comma, whichever separates more fields
// outside quotes, the comma when as many; none for a line of one field.
char separator_of(std::string_view header) {
  if (header.find('\t') != std::string_view::npos) return '\t';
  std::size_t semicolons = 0;
  std::size_t commas = 0;
  bool quoted = false;
  for (char c : header) {
    quoted = quoted != (c == quote);
    semicolons += !quoted && c == ';';
    commas += !quoted && c == ',';
  }
  if (semicolons == 0 && commas == 0) return '\0';
  return semicolons > commas ? ';' : ',';
}

std::string separated_form(char separator) {
  return separator == '\t'  ? "tab-separated"
         : separator == ';' ? "semicolon-separated"
                            : "comma-separated";
}

// A row of a table that holds nothing but separators, as spreadsheets end
// a sheet with.
bool is_empty_row(std::string_view record, char separator) {
  return std::all_of(record.begin(), record.end(),
                     [separator](char c) { return c == separator || engine::is_blank(c); });
}

std::size_t column_headed(const std::vector<std::string>& headings, std::string_view heading) {
  auto found = std::find_if(headings.begin(), headings.end(),
                            [heading](const std::string& h) { return same_heading(h, heading); });
  return found == headings.end() ? no_column : static_cast<std::size_t>(found - headings.begin());
}

std::string not_a_profile(std::string_view what, std::string_view value) {
  return std::string(what) + " " + engine::quoted(value, shown_bytes) +
         " is not a world profile (such as " + example_profile + ")";
}

// Nearly every field of a list is printable ASCII, which holds no control
// of any kind: such a field needs no closer look.
bool is_printable_ascii(std::string_view value) {
  bool printable = true;
  for (char c : value) printable &= c >= 0x20 && c < 0x7f;
  return printable;
}

// Names and locations go into documents that must be valid text, and a
// control that turns the text after it around would make a reader see the
// location, profile or culture of the next column reversed.
engine::Result<void> field_problem(const char* what, std::string_view value) {
  if (is_printable_ascii(value)) return {};
  if (!engine::is_utf8(value)) return engine::Failure{std::string(what) + " is not UTF-8 text"};
  for (std::size_t at = 0; at < value.size();) {
    std::size_t length = engine::utf8_sequence_length(value, at);
    char32_t character = engine::utf8_character(value.substr(at, length));
    at += length;
    if (character < 0x20 || character == 0x7f || engine::is_c1_control(character))
      return engine::Failure{std::string(what) + " holds the control character " +
                             (character < 0x80 ? "0x" + engine::code_point_name(character).substr(4)
                                               : engine::code_point_name(character))};
    if (engine::is_bidi_control(character))
      return engine::Failure{std::string(what) + " holds the bidirectional control " +
                             engine::code_point_name(character) +
                             ", which can reorder the text after it"};
  }
  return {};
}

// The problem of the field in column, named by its heading; the name is
// made only for a field that may have one.
engine::Result<void> column_problem(const ListLayout& layout, std::size_t column,
                                    std::string_view value) {
  if (is_printable_ascii(value)) return {};
  return field_problem(("the " + layout.headings[column] + " field").c_str(), value);
}

// The first word of text after its blanks, and text from the end of that
// word on.
std::string_view take_word(std::string_view& text) {
  std::size_t start = 0;
  while (start < text.size() && engine::is_blank(text[start])) ++start;
  std::size_t end = start;
  while (end < text.size() && !engine::is_blank(text[end])) ++end;
  std::string_view word = text.substr(start, end - start);
  text.remove_prefix(end);
  return word;
}

// The words of a plain line: an optional location, the word that must be
// the profile, an optional location when none came first, and the name,
// which is the rest of the line.
struct PlainWords {
  std::string_view location;
  std::string_view profile;
  std::string_view name;
};

PlainWords split_plain_line(std::string_view line) {
  PlainWords words;
  std::string_view rest = trimmed(line, true);
  words.profile = take_word(rest);
  if (is_plain_location(words.profile)) {
    words.location = words.profile;
    words.profile = take_word(rest);
  } else if (is_world_profile(words.profile)) {
    std::string_view after = rest;
    std::string_view next = take_word(after);
    if (is_plain_location(next)) {
      words.location = next;
      rest = after;
    }
  }
  words.name = trimmed(rest, true);
  return words;
}

engine::Result<void> read_plain_world(std::string_view line, World& world) {
  PlainWords words = split_plain_line(line);
  if (!is_world_profile(words.profile))
    return engine::Failure{not_a_profile(
        words.location.empty() ? std::string("the line's first word")
                               : "the word after the location " + std::string(words.location),
        words.profile)};
  world.profile = words.profile;
  world.location = words.location;
  world.name = words.name;
  world.region = {};
  world.columns.clear();
  return field_problem("the name", world.name);
}

std::string_view field_or_empty(const std::vector<std::string_view>& fields, std::size_t column) {
  return column < fields.size() ? fields[column] : std::string_view();
}

// A column that the world keeps as it is: neither one the reader gives a
// meaning to, nor one without a heading, nor a repeated heading, nor one
// whose heading is no text that a document may hold.
bool is_other_column(const ListLayout& layout, std::size_t column) {
  if (column == layout.name_column || column == layout.location_column ||
      column == layout.profile_column || column == layout.region_column)
    return false;
  const std::string& heading = layout.headings[column];
  return !heading.empty() && column_headed(layout.headings, heading) == column &&
         field_problem("", heading).ok();
}

bool is_digits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A location of digits has four, as map tools number their hexes; of
// three, it is one whose leading zero a spreadsheet dropped, which comes
// back, so that the world keeps its seed.  Any other location is taken as
// it is.
engine::Result<void> restore_location(const ListLayout& layout, World& world) {
  world.restored_location.clear();
  if (!is_digits(world.location) || world.location.size() == 4) return {};
  if (world.location.size() != 3)
    return engine::Failure{layout.headings[layout.location_column] + " " +
                           engine::quoted(world.location, shown_bytes) +
                           " is not a location of four digits (such as 0101)"};
  world.restored_location = "0" + std::string(world.location);
  world.location = world.restored_location;
  return {};
}

engine::Result<void> read_table_world(std::string_view line, const ListLayout& layout,
                                      World& world) {
  std::vector<std::string_view>& fields = world.fields;
  fields.reserve(layout.headings.size() + 1);
  split_fields(line, layout.separator, fields, world.unquoted);
  for (std::size_t column : {layout.name_column, layout.location_column, layout.profile_column}) {
    if (column == no_column || column < fields.size()) continue;
    return engine::Failure{"no " + layout.headings[column] + " field: the line has " +
                           std::to_string(fields.size()) + " fields, the header " +
                           std::to_string(layout.headings.size())};
  }
  const std::string& profile_heading = layout.headings[layout.profile_column];
  world.profile = fields[layout.profile_column];
  if (world.profile.empty())
    return engine::Failure{"no world profile in the " + profile_heading + " field"};
  if (!is_world_profile(world.profile))
    return engine::Failure{not_a_profile(profile_heading, world.profile)};
  world.name = fields[layout.name_column];
  world.location = field_or_empty(fields, layout.location_column);
  world.region = field_or_empty(fields, layout.region_column);
  engine::Result<void> problem = field_problem("the Name field", world.name);
  if (problem) problem = restore_location(layout, world);
  for (std::size_t column : {layout.location_column, layout.region_column})
    if (problem && column != no_column)
      problem = column_problem(layout, column, field_or_empty(fields, column));
  world.columns.clear();
  for (std::size_t column : layout.other_columns) {
    if (!problem) break;
    std::string_view value = field_or_empty(fields, column);
    problem = column_problem(layout, column, value);
    world.columns.emplace_back(layout.headings[column], value);
  }
  return problem;
}

// Whether reading a line failed, and then why.
bool failed_line(LineReader::Status status, const LineReader& reader,
                 const console::InputFile& file, ListProblem& problem) {
  if (status == LineReader::Status::read_error) {
    problem = {0, "cannot be read: " + file.failure_reason()};
    return true;
  }
  if (status == LineReader::Status::too_long) {
    problem = {reader.line_number() + 1,
               "the line is longer than " + std::to_string(longest_list_line) + " bytes"};
    return true;
  }
  return false;
}

// The record that starts with the line last read and goes on, inside a
// quoted field, over the next lines, each line break read as a space, as
// a document keeps each value on one line.
bool join_quoted_lines(console::InputFile& file, LineReader& reader, char separator,
                       std::string& record, ListProblem& problem) {
  const std::size_t start = reader.line_number();
  QuoteState quotes(separator);
  std::string_view line;
  bool open = quotes.take(record);
  while (open) {
    LineReader::Status status = reader.next(line);
    if (failed_line(status, reader, file, problem)) return false;
    if (status == LineReader::Status::end) {
      problem = {start, "the quoted field that starts on this line has no closing quote"};
      return false;
    }
    if (record.size() + 1 + line.size() > longest_list_line) {
      problem = {start, "the row, with the lines of its quoted field, is longer than " +
                            std::to_string(longest_list_line) + " bytes"};
      return false;
    }
    const std::size_t joined = record.size();
    record += ' ';
    record += line;
    open = quotes.take(std::string_view(record).substr(joined));
  }
  return true;
}

// Calls body(line, number) for every line after the header that is neither
// blank nor a comment, from the start of the file, until it returns false.
template <typename Body>
bool for_each_body_line(console::InputFile& file, const ListLayout& layout, ListProblem& problem,
                        Body body) {
  if (!file.seek_start()) {
    problem = {0, "cannot be read again from its start: " + file.failure_reason()};
    return false;
  }
  LineReader reader(file);
  std::string_view line;
  std::string record;
  for (;;) {
    LineReader::Status status = reader.next(line);
    if (status == LineReader::Status::end) return true;
    if (failed_line(status, reader, file, problem)) return false;
    if (is_blank_line(line) || is_comment_line(line) || reader.line_number() == layout.header_line)
      continue;
    const bool table = layout.form == ListForm::table;
    if (table && is_empty_row(line, layout.separator)) continue;
    std::size_t number = reader.line_number();
    if (table && ends_in_quotes(line, layout.separator)) {
      record.assign(line);
      if (!join_quoted_lines(file, reader, layout.separator, record, problem)) return false;
      line = record;
    }
    if (!body(line, number)) return true;
  }
}

// The column that holds the most profiles, once more than half of the
// lines hold one there: in a short list one bad line must not hide the
// column, so that the scan can name that line.  A problem without a line
// of its own is the header's.
ListProblem find_profile_column(console::InputFile& file, ListLayout& layout, RepeatFilter& rows) {
  std::vector<std::size_t> profiles(layout.headings.size());
  std::size_t count = 0;
  std::vector<std::string_view> fields;
  std::string unquoted;
  ListProblem problem;
  bool read = for_each_body_line(file, layout, problem, [&](std::string_view line, std::size_t) {
    ++count;
    rows.add(digest_of(line));
    split_fields(line, layout.separator, fields, unquoted);
    for (std::size_t i = 0; i < fields.size() && i < profiles.size(); ++i)
      if (is_world_profile(fields[i])) ++profiles[i];
    return true;
  });
  if (!read) return {problem.line == 0 ? layout.header_line : problem.line, problem.message};
  if (count == 0) return {0, {}};
  auto most = std::max_element(profiles.begin(), profiles.end());
  if (most != profiles.end() && *most * 2 > count) {
    layout.profile_column = static_cast<std::size_t>(most - profiles.begin());
    return {0, {}};
  }
  return {layout.header_line,
          "no column holds world profiles (such as " + std::string(example_profile) +
              ") in more than half of the lines; --profile-column names the column"};
}

// Maps list their worlds region by region, so the last region is the one
// to try first.
void note_region(ListScan& scan, std::string_view region) {
  if (region.empty() || (!scan.regions.empty() && scan.regions.back() == region)) return;
  if (std::find(scan.regions.begin(), scan.regions.end(), region) != scan.regions.end()) return;
  if (scan.regions.size() < regions_kept)
    scan.regions.emplace_back(region);
  else
    scan.more_regions = true;
}

bool skipped_as_uninhabited(const ListLayout& layout, const World& world) {
  return layout.skip_uninhabited && is_uninhabited(world.profile);
}

// The world's subsector: its SS field where the table has that column,
// else the one its location lies in.
char world_subsector(const ListLayout& layout, const World& world) {
  if (layout.subsector_column == no_column) return subsector_of(world.location);
  return subsector_named(field_or_empty(world.fields, layout.subsector_column));
}

std::string_view tested_field(const ListLayout& layout, const World& world, std::size_t test) {
  return field_or_empty(world.fields, layout.where_columns[test]);
}

bool meets(const ListLayout& layout, const World& world, std::size_t test) {
  if (layout.where_columns[test] == no_column) return false;
  const std::vector<std::string>& values = layout.selection.where[test].values;
  return std::find(values.begin(), values.end(), tested_field(layout, world, test)) != values.end();
}

bool is_selected(const ListLayout& layout, const World& world) {
  const Selection& selection = layout.selection;
  if (selection.empty()) return true;
  if (selection.skip_unknown && is_wholly_unknown(world.profile)) return false;
  if (!selection.subsectors.empty() &&
      selection.subsectors.find(world_subsector(layout, world)) == std::string::npos)
    return false;
  if (selection.hexes && !in_hexes(*selection.hexes, world.location)) return false;
  for (std::size_t test = 0; test < selection.where.size(); ++test)
    if (!meets(layout, world, test)) return false;
  return true;
}

bool left_out(const ListLayout& layout, const World& world) {
  return skipped_as_uninhabited(layout, world) || !is_selected(layout, world);
}

void widen(std::optional<HexRange>& hexes, std::string_view location) {
  if (!is_plain_location(location)) return;
  const int column = (location[0] - '0') * 10 + (location[1] - '0');
  const int row = (location[2] - '0') * 10 + (location[3] - '0');
  if (!hexes) hexes = HexRange{column, row, column, row};
  hexes->first_column = std::min(hexes->first_column, column);
  hexes->first_row = std::min(hexes->first_row, row);
  hexes->last_column = std::max(hexes->last_column, column);
  hexes->last_row = std::max(hexes->last_row, row);
}

// What each part of the selection meets in world, and the values there
// that a selection might have asked for.
void note_selection(const ListLayout& layout, const World& world, ListScan::Selected& seen) {
  const Selection& selection = layout.selection;
  ++seen.rows;
  const char subsector = world_subsector(layout, world);
  if (subsector != '\0' && seen.subsectors.find(subsector) == std::string::npos) {
    seen.subsectors += subsector;
    std::sort(seen.subsectors.begin(), seen.subsectors.end());
  }
  seen.in_subsectors += selection.subsectors.find(subsector) != std::string::npos;
  widen(seen.hexes, world.location);
  seen.in_hexes += selection.hexes && in_hexes(*selection.hexes, world.location);
  seen.known += !is_wholly_unknown(world.profile);
  seen.meeting.resize(selection.where.size());
  seen.values.resize(selection.where.size());
  for (std::size_t test = 0; test < selection.where.size(); ++test) {
    seen.meeting[test] += meets(layout, world, test);
    std::vector<std::string>& values = seen.values[test];
    std::string_view value = tested_field(layout, world, test);
    if (layout.where_columns[test] != no_column && values.size() < regions_kept &&
        std::find(values.begin(), values.end(), value) == values.end())
      values.emplace_back(value);
  }
}

void add_problem(ListScan& scan, ListProblem problem) {
  if (scan.problems.size() < problems_kept) scan.problems.push_back(std::move(problem));
  ++scan.problem_count;
}

// Tells the rows that repeat an earlier row byte for byte, among those
// that the filter saw may, and names the first few with the line they
// repeat.  Two different rows of one list share a 64-bit digest too
// rarely to matter for a warning.
class RepeatCheck {
 public:
  explicit RepeatCheck(RepeatFilter& filter) : candidates_(filter.candidates()) {
    for (std::uint64_t candidate : candidates_)
      sieve_[sieve_word(candidate)] |= sieve_bit(candidate);
  }

  bool needed() const { return !candidates_.empty(); }

  void take(std::uint64_t digest, std::size_t line, ListScan& scan) {
    if ((sieve_[sieve_word(digest)] & sieve_bit(digest)) == 0) return;
    if (!std::binary_search(candidates_.begin(), candidates_.end(), digest)) return;
    auto [first, fresh] = first_line_.try_emplace(digest, line);
    if (fresh) return;
    ++scan.repeat_count;
    if (scan.repeats.size() < problems_kept)
      scan.repeats.push_back(
          {line, "the row repeats line " + std::to_string(first->second) + "; both are written"});
  }

 private:
  // A bit per candidate, from bits of its digest that the filter's bits
  // do not come from, turns away nearly every row before the search.
  static constexpr std::size_t sieve_words = 64;
  static std::size_t sieve_word(std::uint64_t digest) { return (digest >> 58) % sieve_words; }
  static std::uint64_t sieve_bit(std::uint64_t digest) {
    return std::uint64_t{1} << ((digest >> 52) % 64);
  }

  std::vector<std::uint64_t> candidates_;
  std::array<std::uint64_t, sieve_words> sieve_ = {};
  std::map<std::uint64_t, std::size_t> first_line_;
};

// The repeats, reading the list once more; only when the filter saw rows
// that may repeat.
void find_repeats(console::InputFile& file, const ListLayout& layout, RepeatFilter& filter,
                  ListScan& scan) {
  RepeatCheck check(filter);
  if (!check.needed()) return;
  ListProblem problem;
  for_each_body_line(file, layout, problem, [&](std::string_view line, std::size_t n) {
    check.take(digest_of(line), n, scan);
    return true;
  });
}

// The layout from the first line that holds anything.
bool find_layout(console::InputFile& file, const ListOptions& options, ListScan& scan) {
  ListLayout any;
  any.form = ListForm::plain;
  ListProblem problem;
  bool wrong = false;
  bool read = for_each_body_line(file, any, problem, [&](std::string_view line, std::size_t n) {
    engine::Result<void> layout = read_first_line(line, n, options, scan.layout);
    wrong = !layout;
    if (wrong) problem = {n, layout.error()};
    return false;
  });
  if (read && !wrong) return true;
  add_problem(scan, std::move(problem));
  return false;
}

}  // namespace

bool is_world_profile(std::string_view text) {
  if (text.size() != profile_size) return false;
  auto known = [](char c, bool (*test)(char)) { return c == generation::unknown_value || test(c); };
  if (!known(text[0], [](char c) { return c >= 'A' && c <= 'Z'; })) return false;
  for (std::size_t i = 1; i <= 6; ++i)
    if (!known(text[i], is_profile_digit)) return false;
  if (text[7] < 0x21 || text[7] > 0x7e) return false;
  return known(text[8], is_profile_digit);
}

bool has_unknown_values(std::string_view profile) {
  return profile.find(generation::unknown_value) != std::string_view::npos;
}

bool is_uninhabited(std::string_view profile) {
  return profile.size() >= generation::population && profile[generation::population - 1] == '0';
}

bool is_plain_location(std::string_view word) {
  return word.size() == 4 &&
         std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool is_blank_line(std::string_view line) {
  return std::all_of(line.begin(), line.end(), engine::is_blank);
}

bool is_comment_line(std::string_view line) { return line.starts_with('#'); }

engine::Result<void> read_first_line(std::string_view line, std::size_t number,
                                     const ListOptions& options, ListLayout& layout) {
  layout = ListLayout{};
  layout.skip_uninhabited = options.skip_uninhabited;
  layout.selection = options.selection;
  layout.where_columns.assign(options.selection.where.size(), no_column);
  const bool starts_with_profile = is_world_profile(split_plain_line(line).profile);
  layout.separator = starts_with_profile ? '\0' : separator_of(line);
  if (layout.separator == '\0') {
    layout.form = ListForm::plain;
    return {};
  }
  layout.form = ListForm::table;
  layout.header_line = number;
  std::vector<std::string_view> fields;
  std::string unquoted;
  split_fields(line, layout.separator, fields, unquoted);
  // A header names columns; a world profile among them is a world's line,
  // as when a list is cut out of a map's table by grep.
  if (std::any_of(fields.begin(), fields.end(), is_world_profile))
    return engine::Failure{
        "the list has no header line: its first line holds the world profile " +
        engine::quoted(*std::find_if(fields.begin(), fields.end(), is_world_profile), shown_bytes) +
        "; a " + separated_form(layout.separator) + " list starts with a line of column names"};
  layout.headings.assign(fields.begin(), fields.end());
  layout.name_column = column_headed(layout.headings, "Name");
  layout.location_column =
      std::min(column_headed(layout.headings, "Hex"), column_headed(layout.headings, "Location"));
  layout.region_column =
      std::min(column_headed(layout.headings, "Sector"), column_headed(layout.headings, "Region"));
  layout.subsector_column = column_headed(layout.headings, "SS");
  for (std::size_t test = 0; test < layout.selection.where.size(); ++test)
    layout.where_columns[test] =
        column_headed(layout.headings, layout.selection.where[test].heading);
  if (layout.name_column == no_column)
    return engine::Failure{"the header has no column headed Name"};
  if (!options.profile_column.empty()) {
    layout.profile_column = column_headed(layout.headings, options.profile_column);
    if (layout.profile_column == no_column)
      return engine::Failure{"the header has no column headed " +
                             engine::quoted(options.profile_column, shown_bytes) +
                             " (--profile-column)"};
  }
  return {};
}

engine::Result<void> read_world(std::string_view line, std::size_t number, const ListLayout& layout,
                                World& world) {
  world.line = number;
  return layout.form == ListForm::table ? read_table_world(line, layout, world)
                                        : read_plain_world(line, world);
}

namespace {

// Counts a world read well into the scan; true when the document holds
// it.
bool counted(const ListLayout& layout, const World& world, ListScan& scan) {
  if (!world.restored_location.empty() && scan.restored_locations++ == 0)
    scan.first_restored = {world.line, std::string(world.location.substr(1))};
  if (skipped_as_uninhabited(layout, world)) return false;
  if (!layout.selection.empty()) note_selection(layout, world, scan.selected);
  if (!is_selected(layout, world)) {
    ++scan.selected.left_out;
    return false;
  }
  ++scan.worlds;
  if (has_unknown_values(world.profile)) ++scan.unknown;
  note_region(scan, world.region);
  return true;
}

}  // namespace

ListScan scan_list(console::InputFile& file, const ListOptions& options) {
  ListScan scan;
  if (!find_layout(file, options, scan)) return scan;
  ListLayout& layout = scan.layout;
  RepeatFilter repeats;
  // A table read once more to find its profile column gives the filter
  // every row then, so that the scan tells the repeats itself and the
  // list is not read again for them.
  std::optional<RepeatCheck> check;
  if (layout.form == ListForm::table && layout.profile_column == no_column) {
    ListProblem problem = find_profile_column(file, layout, repeats);
    if (!problem.message.empty()) {
      add_problem(scan, std::move(problem));
      return scan;
    }
    if (layout.profile_column == no_column) return scan;  // a header and nothing else
    check.emplace(repeats);
  }
  for (std::size_t column = 0; column < layout.headings.size(); ++column)
    if (is_other_column(layout, column)) layout.other_columns.push_back(column);
  World world;
  ListProblem problem;
  bool read = for_each_body_line(file, layout, problem, [&](std::string_view line, std::size_t n) {
    engine::Result<void> read_line = read_world(line, n, layout, world);
    if (!read_line) {
      add_problem(scan, {n, read_line.error()});
      return true;
    }
    if (!counted(layout, world, scan)) return true;
    if (scan.problem_count == 0 && check)
      check->take(digest_of(line), n, scan);
    else if (scan.problem_count == 0)
      repeats.add(digest_of(line));
    return true;
  });
  if (!read) add_problem(scan, std::move(problem));
  if (scan.problem_count == 0 && !check) find_repeats(file, layout, repeats, scan);
  // Repeats are worth a warning only in a list without problems.
  if (scan.problem_count > 0) {
    scan.repeat_count = 0;
    scan.repeats.clear();
  }
  return scan;
}

engine::Result<void, ListProblem> visit_worlds(console::InputFile& file, const ListLayout& layout,
                                               const WorldVisitor& visit, std::string_view list) {
  if (layout.form == ListForm::empty ||
      (layout.form == ListForm::table && layout.profile_column == no_column))
    return {};
  World world;
  world.list = list;
  ListProblem problem;
  bool changed = false;
  bool read = for_each_body_line(file, layout, problem, [&](std::string_view line, std::size_t n) {
    engine::Result<void> read_line = read_world(line, n, layout, world);
    if (!read_line) {
      problem = {n, read_line.error() + " (the list changed while it was read)"};
      changed = true;
      return false;
    }
    return left_out(layout, world) || visit(world);
  });
  if (!read || changed) return engine::Failure{std::move(problem)};
  return {};
}

}  // namespace documents
