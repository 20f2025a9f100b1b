#include "documents/world_list.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <optional>

#include "documents/list_lines.h"
#include "documents/list_text.h"
#include "documents/repeat_filter.h"
#include "engine/blanks.h"
#include "engine/shown.h"
#include "engine/utf8.h"
#include "generation/profile.h"

namespace worlds {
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

// The fields of a table line, each without the spaces around it.
void split_fields(std::string_view line, std::vector<std::string_view>& fields) {
  fields.clear();
  for (;;) {
    std::size_t tab = line.find('\t');
    fields.push_back(trimmed(line.substr(0, tab), false));
    if (tab == std::string_view::npos) return;
    line.remove_prefix(tab + 1);
  }
}

char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Headings are matched without regard to case, as map tools differ there.
bool same_heading(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return ascii_lower(x) == ascii_lower(y);
         });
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

// "U+XXXX", for the controls, which all lie below U+10000.
std::string code_point(char32_t character) {
  constexpr char hex[] = "0123456789ABCDEF";
  std::string digits;
  for (int shift = 12; shift >= 0; shift -= 4) digits += hex[(character >> shift) & 15];
  return "U+" + digits;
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
std::string field_problem(const char* what, std::string_view value) {
  if (is_printable_ascii(value)) return {};
  if (!engine::is_utf8(value)) return std::string(what) + " is not UTF-8 text";
  for (std::size_t at = 0; at < value.size();) {
    std::size_t length = engine::utf8_sequence_length(value, at);
    char32_t character = engine::utf8_character(value.substr(at, length));
    at += length;
    if (character < 0x20 || character == 0x7f || engine::is_c1_control(character))
      return std::string(what) + " holds the control character " +
             (character < 0x80 ? "0x" + code_point(character).substr(4) : code_point(character));
    if (engine::is_bidi_control(character))
      return std::string(what) + " holds the bidirectional control " + code_point(character) +
             ", which can reorder the text after it";
  }
  return {};
}

// The problem of the field in column, named by its heading; the name is
// made only for a field that may have one.
std::string column_problem(const ListLayout& layout, std::size_t column, std::string_view value) {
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

std::string read_plain_world(std::string_view line, World& world) {
  PlainWords words = split_plain_line(line);
  if (!is_world_profile(words.profile))
    return not_a_profile(words.location.empty()
                             ? std::string("the line's first word")
                             : "the word after the location " + std::string(words.location),
                         words.profile);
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
         field_problem("", heading).empty();
}

std::string read_table_world(std::string_view line, const ListLayout& layout, World& world) {
  std::vector<std::string_view>& fields = world.fields;
  fields.reserve(layout.headings.size() + 1);
  split_fields(line, fields);
  for (std::size_t column : {layout.name_column, layout.location_column, layout.profile_column}) {
    if (column == no_column || column < fields.size()) continue;
    return "no " + layout.headings[column] + " field: the line has " +
           std::to_string(fields.size()) + " fields, the header " +
           std::to_string(layout.headings.size());
  }
  const std::string& profile_heading = layout.headings[layout.profile_column];
  world.profile = fields[layout.profile_column];
  if (world.profile.empty()) return "no world profile in the " + profile_heading + " field";
  if (!is_world_profile(world.profile)) return not_a_profile(profile_heading, world.profile);
  world.name = fields[layout.name_column];
  world.location = field_or_empty(fields, layout.location_column);
  world.region = field_or_empty(fields, layout.region_column);
  std::string problem = field_problem("the Name field", world.name);
  for (std::size_t column : {layout.location_column, layout.region_column})
    if (problem.empty() && column != no_column)
      problem = column_problem(layout, column, field_or_empty(fields, column));
  world.columns.clear();
  for (std::size_t column : layout.other_columns) {
    if (!problem.empty()) break;
    std::string_view value = field_or_empty(fields, column);
    problem = column_problem(layout, column, value);
    world.columns.emplace_back(layout.headings[column], value);
  }
  return problem;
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
  for (;;) {
    LineReader::Status status = reader.next(line);
    if (status == LineReader::Status::end) return true;
    if (status == LineReader::Status::read_error) {
      problem = {0, "cannot be read: " + file.failure_reason()};
      return false;
    }
    if (status == LineReader::Status::too_long) {
      problem = {reader.line_number() + 1,
                 "the line is longer than " + std::to_string(longest_list_line) + " bytes"};
      return false;
    }
    if (is_blank_line(line) || is_comment_line(line) || reader.line_number() == layout.header_line)
      continue;
    if (!body(line, reader.line_number())) return true;
  }
}

// The column that holds the most profiles, once more than half of the
// lines hold one there: in a short list one bad line must not hide the
// column, so that the scan can name that line.
std::string find_profile_column(console::InputFile& file, ListLayout& layout, RepeatFilter& rows) {
  std::vector<std::size_t> profiles(layout.headings.size());
  std::size_t count = 0;
  std::vector<std::string_view> fields;
  ListProblem problem;
  bool read = for_each_body_line(file, layout, problem, [&](std::string_view line, std::size_t) {
    ++count;
    rows.add(digest_of(line));
    split_fields(line, fields);
    for (std::size_t i = 0; i < fields.size() && i < profiles.size(); ++i)
      if (is_world_profile(fields[i])) ++profiles[i];
    return true;
  });
  if (!read) return problem.message;
  if (count == 0) return {};
  auto most = std::max_element(profiles.begin(), profiles.end());
  if (most != profiles.end() && *most * 2 > count) {
    layout.profile_column = static_cast<std::size_t>(most - profiles.begin());
    return {};
  }
  return "no column holds world profiles (such as " + std::string(example_profile) +
         ") in more than half of the lines; --profile-column names the column";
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

bool left_out(const ListLayout& layout, const World& world) {
  return layout.skip_uninhabited && is_uninhabited(world.profile);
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
  const bool starts_with_profile = is_world_profile(split_plain_line(line).profile);
  if (starts_with_profile || line.find('\t') == std::string_view::npos) {
    layout.form = ListForm::plain;
    if (!starts_with_profile && line.find(',') != std::string_view::npos)
      return engine::Failure{
          "the line holds commas and no tab, as a comma-separated file would; save the list "
          "tab-separated"};
    return {};
  }
  layout.form = ListForm::table;
  layout.header_line = number;
  std::vector<std::string_view> fields;
  split_fields(line, fields);
  // A header names columns; a world profile among them is a world's line,
  // as when a list is cut out of a map's table by grep.
  if (std::any_of(fields.begin(), fields.end(), is_world_profile))
    return engine::Failure{
        "the list has no header line: its first line holds the world profile " +
        engine::quoted(*std::find_if(fields.begin(), fields.end(), is_world_profile), shown_bytes) +
        "; a tab-separated list starts with a line of column names"};
  layout.headings.assign(fields.begin(), fields.end());
  layout.name_column = column_headed(layout.headings, "Name");
  layout.location_column =
      std::min(column_headed(layout.headings, "Hex"), column_headed(layout.headings, "Location"));
  layout.region_column =
      std::min(column_headed(layout.headings, "Sector"), column_headed(layout.headings, "Region"));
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
  std::string wrong = layout.form == ListForm::table ? read_table_world(line, layout, world)
                                                     : read_plain_world(line, world);
  if (!wrong.empty()) return engine::Failure{std::move(wrong)};
  return {};
}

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
    std::string problem = find_profile_column(file, layout, repeats);
    if (!problem.empty()) {
      add_problem(scan, {layout.header_line, problem});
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
    } else if (!left_out(layout, world)) {
      ++scan.worlds;
      if (has_unknown_values(world.profile)) ++scan.unknown;
      note_region(scan, world.region);
      if (scan.problem_count == 0 && check)
        check->take(digest_of(line), n, scan);
      else if (scan.problem_count == 0)
        repeats.add(digest_of(line));
    }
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

}  // namespace worlds
