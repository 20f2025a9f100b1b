#include "findings/string_check.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <map>
#include <set>

#include "engine/shown.h"
#include "findings/characters.h"
#include "findings/key_check.h"
#include "findings/positions.h"
#include "findings/report.h"
#include "strings/entries.h"
#include "strings/keys.h"
#include "strings/text_file.h"

namespace findings {
namespace {

// The limits of the original format: the program loads more, but a file
// within them loads anywhere.
constexpr std::size_t traditional_max_bytes = 32767;
constexpr std::size_t traditional_max_lines = 599;
// Leaves a margin on an 80-column screen.
constexpr std::size_t max_text_width = 78;
constexpr char ctrl_z = '\x1a';
constexpr std::size_t whole_file = std::string_view::npos;
// A file of one fault repeated, such as a megabyte of CRs, would give a
// report of tens of megabytes: past this many findings of a kind, the
// report counts them in one line.
constexpr std::size_t listed_per_kind = 20;

// The kinds of finding that a line can give, each with its severity and
// what the line that counts the unlisted ones calls it.
enum class Kind : std::size_t {
  invalid_utf8,
  lf_without_cr,
  zero_byte,
  control_byte,
  cr_at_end,
  cr_without_lf,
  too_wide,
  unreachable_key,
  repeated_line,
  no_second_colon,
  invisible_before_colon,
};

struct KindInfo {
  Severity severity;
  const char* name;
};

constexpr KindInfo kinds[] = {
    {Severity::warning, "invalid UTF-8"},
    {Severity::error, "LF without CR"},
    {Severity::error, "zero byte"},
    {Severity::warning, "control character"},
    {Severity::warning, "CR without LF at the end"},
    {Severity::error, "CR followed by another byte than LF"},
    {Severity::warning, "text too wide"},
    {Severity::warning, "key that no culture prints"},
    {Severity::warning, "repeated line"},
    {Severity::error, "no second colon"},
    {Severity::error, "invisible character before the colon"},
};
constexpr std::size_t kind_count = std::size(kinds);

const KindInfo& info(Kind kind) { return kinds[static_cast<std::size_t>(kind)]; }

// A finding while the file is walked: where its byte lies, and which line
// the program reads it in, so that the report can give the place an editor
// shows and say when the program counts otherwise.
struct Spot {
  std::size_t offset;        // whole_file for the file as a whole
  std::size_t program_line;  // 0 when the program reads it in no line
  Severity severity;
  std::size_t count;  // how many findings it stands for
  std::string message;
};

// One line as the program reads it: raw holds its bytes up to the CR, from
// start in the file; seen is what the program sees of it, up to the first
// zero byte.
struct Line {
  std::size_t number;
  std::size_t start;
  std::string_view raw;
  const char* seen;
};

// What the walk over the lines has found so far.
struct Walk {
  explicit Walk(std::string_view file) : bytes(file), positions(file) {}

  std::string_view bytes;
  PositionMap positions;
  std::set<std::string_view> keys;
  bool topic_found = false;
  // Every entry line with a text, as the program sees it, and where it
  // first occurs.
  std::map<std::string_view, std::size_t> entry_lines;
  std::vector<Spot> spots;
  // How many findings of each kind there are, listed or not.
  std::array<std::size_t, kind_count> found{};

  void add(const Line& line, std::size_t offset, Kind kind, std::string message) {
    if (++found[static_cast<std::size_t>(kind)] > listed_per_kind) return;
    spots.push_back({line.start + offset, line.number, info(kind).severity, 1, std::move(message)});
  }
};

// How many bytes of invisible characters come before a colon at the start
// of the line, with the name of the first one that is not a blank; 0 when
// the line does not read like ":key:text" after them.
std::size_t invisible_prefix(std::string_view raw, std::string& what) {
  std::size_t at = 0;
  what.clear();
  std::string name;
  while (std::size_t length = invisible_at(raw.substr(at), name)) {
    if (what.empty() || (what == "blank" && name != "blank")) what = name;
    at += length;
  }
  return at > 0 && at < raw.size() && raw[at] == ':' ? at : 0;
}

// A byte that is no UTF-8 but a character of Windows-1252 on its own: not
// the start of a sequence that is merely broken, such as an overlong form.
std::string invalid_utf8_message(std::string_view raw, std::size_t at) {
  auto byte = static_cast<unsigned char>(raw[at]);
  std::string message = "invalid UTF-8 (byte " + hex_byte(byte) + ")";
  bool alone = is_continuation(raw[at]) || at + 1 == raw.size() || !is_continuation(raw[at + 1]);
  std::string character = windows_1252_character(byte);
  if (alone && !character.empty())
    message += ": it looks like Windows-1252, where it is " + in_quotes(character) +
               "; save the file as UTF-8";
  return message;
}

void check_line_bytes(const Line& line, std::size_t skip, Walk& walk) {
  std::size_t invalid = first_invalid_utf8(line.raw);
  if (invalid != std::string_view::npos)
    walk.add(line, invalid, Kind::invalid_utf8, invalid_utf8_message(line.raw, invalid));
  std::size_t lf = line.raw.find('\n');
  if (lf != std::string_view::npos)
    walk.add(line, lf, Kind::lf_without_cr,
             "LF without CR: the program does not end the line there");
  bool entry_like = !line.raw.empty() && line.raw[0] == ':';
  std::size_t zero = line.raw.find('\0');
  if (entry_like && zero != std::string_view::npos)
    walk.add(line, zero, Kind::zero_byte, "zero byte: the program cuts the line there");
  for (std::size_t i = skip; i < line.raw.size(); ++i) {
    char c = line.raw[i];
    if (!is_control(c) || c == '\n' || (c == '\0' && entry_like)) continue;
    walk.add(line, i, Kind::control_byte,
             "byte " + hex_byte(static_cast<unsigned char>(c)) + " is a control character");
    break;
  }
}

// The program skips the one byte after each CR, whatever it is.
void check_line_end(const Line& line, Walk& walk) {
  std::size_t cr = line.start + line.raw.size();
  if (cr + 1 == walk.bytes.size())
    walk.add(line, line.raw.size(), Kind::cr_at_end, "the file ends in CR without LF");
  else if (walk.bytes[cr + 1] != '\n')
    walk.add(line, line.raw.size(), Kind::cr_without_lf,
             "CR followed by " + hex_byte(static_cast<unsigned char>(walk.bytes[cr + 1])) +
                 " instead of LF: the program drops that byte");
}

// The bytes after the last line end, which belong to no line.
void check_unended(std::size_t start, Walk& walk) {
  std::string_view rest = walk.bytes.substr(start);
  auto add = [&](Severity severity, const char* message) {
    walk.spots.push_back({start, 0, severity, 1, message});
  };
  if (rest == std::string_view(&ctrl_z, 1))
    add(Severity::warning, "a Ctrl-Z (0x1A) after the last line end: the program ignores it");
  else if (rest.find_first_not_of(" \t\n") == std::string_view::npos)
    add(Severity::warning, "only blanks or LFs after the last line end: the program ignores them");
  else
    add(Severity::error, "the last line has no line end: the program ignores it");
}

// The widest of the output lines that a text gives, as an LF inside a text
// becomes a line break, is found at the first character past the limit.
void check_width(const Line& line, std::size_t text_start, Walk& walk) {
  std::string_view text(line.seen + text_start);
  std::size_t widest = 0;
  std::size_t widest_start = 0;
  for (std::size_t start = 0;;) {
    std::size_t lf = std::min(text.find('\n', start), text.size());
    std::size_t width = character_count(text.substr(start, lf - start));
    if (width > widest) {
      widest = width;
      widest_start = start;
    }
    if (lf == text.size()) break;
    start = lf + 1;
  }
  if (widest <= max_text_width) return;
  std::size_t past = widest_start + character_offset(text.substr(widest_start), max_text_width);
  walk.add(line, text_start + past, Kind::too_wide,
           "text is " + std::to_string(widest) + " characters wide (limit " +
               std::to_string(max_text_width) + ")");
}

// An entry line that repeats an earlier one byte for byte prints its text
// twice, which is what pasting a line twice does.  Empty texts are left
// alone: they are the blank lines of help listings.
void check_repeat(const Line& line, std::size_t key_length, Walk& walk) {
  std::string_view seen(line.seen);
  if (seen.size() == key_length + 2) return;
  auto [first, added] = walk.entry_lines.emplace(seen, line.start);
  if (added) return;
  walk.add(line, 0, Kind::repeated_line,
           "line " + std::to_string(walk.positions.line_of(line.start)) + " repeats line " +
               std::to_string(walk.positions.line_of(first->second)) +
               " exactly (same key, same text): the program prints the text twice");
}

// An entry line: its key begins at the line's second byte, its text after
// the colon that ends the key.
void check_entry(const Line& line, std::size_t key_length, Walk& walk) {
  std::string_view key(line.seen + 1, key_length);
  walk.keys.insert(key);
  if (key.substr(0, 2) == strings::default_help_topic) walk.topic_found = true;
  check_width(line, key_length + 2, walk);
  std::string reason = unreachable_reason(key);
  if (!reason.empty())
    walk.add(line, 1, Kind::unreachable_key,
             in_quotes(key) + " looks like an aspect key, but no culture prints it: " + reason);
  check_repeat(line, key_length, walk);
}

// One line: its bytes, its line end, and what the program's entry-line rule
// makes of it.
void check_line(const Line& line, Walk& walk) {
  std::string what;
  std::size_t prefix = line.seen[0] == ':' ? 0 : invisible_prefix(line.raw, what);
  check_line_bytes(line, prefix, walk);
  check_line_end(line, walk);
  strings::EntryLine entry = strings::read_entry_line(line.seen);
  if (entry.defines)
    check_entry(line, entry.key_length, walk);
  else if (line.seen[0] == ':')
    walk.add(line, 0, Kind::no_second_colon, "no second colon: the line defines nothing");
  else if (prefix > 0)
    walk.add(line, 0, Kind::invisible_before_colon,
             what + " before the colon: the line defines nothing");
}

// One line for each kind with more findings than are listed, which stands
// for all of those.
void count_unlisted(Walk& walk) {
  for (std::size_t i = 0; i < kind_count; ++i) {
    if (walk.found[i] <= listed_per_kind) continue;
    std::size_t unlisted = walk.found[i] - listed_per_kind;
    walk.spots.push_back({whole_file, 0, kinds[i].severity, unlisted,
                          std::string(kinds[i].name) + ": " + grouped(unlisted) +
                              " more findings, not listed after the first " +
                              std::to_string(listed_per_kind)});
  }
}

// The lines as the loader split them: line i runs from its slot to the CR
// two bytes before the next line, or before lines_end for the last one.
void walk_lines(const strings::LineTable& table, Walk& walk) {
  const char* image = table.image.get();
  std::size_t count = table.lines.size() - 1;
  for (std::size_t i = 0; i < count; ++i) {
    auto start = static_cast<std::size_t>(table.lines[i] - image);
    std::size_t next = i + 1 < count ? static_cast<std::size_t>(table.lines[i + 1] - image)
                                     : static_cast<std::size_t>(table.lines_end);
    std::size_t cr = next - 2;
    check_line({i + 1, start, walk.bytes.substr(start, cr - start), table.lines[i]}, walk);
  }
  auto end = static_cast<std::size_t>(table.lines_end);
  if (end < walk.bytes.size()) check_unended(end, walk);
  count_unlisted(walk);
}

// Every key that the program asks for, with print_entry's and print_topic's
// matching rules.
void check_asked_keys(Walk& walk) {
  auto add = [&](std::string message) {
    walk.spots.push_back({whole_file, 0, Severity::error, 1, std::move(message)});
  };
  for (const strings::FixedKey& fixed : strings::fixed_keys)
    if (!walk.keys.contains(fixed.key))
      add("no entry for " + std::string(fixed.key) + " (" + fixed.role + ")");
  if (!walk.topic_found)
    add("no entry for the help topic " + std::string(strings::default_help_topic) +
        " (listed by -h)");
  for (std::string& message :
       missing_aspect_keys([&](const std::string& key) { return walk.keys.contains(key); }))
    add(std::move(message));
}

void check_size(std::size_t lines, Walk& walk) {
  auto add = [&](std::string message) {
    walk.spots.push_back({whole_file, 0, Severity::warning, 1, std::move(message)});
  };
  std::size_t bytes = walk.bytes.size();
  if (bytes > traditional_max_bytes)
    add("the file is " + grouped(bytes) + " bytes, over the traditional limit of " +
        grouped(traditional_max_bytes) + " (this program loads up to " +
        grouped(static_cast<std::size_t>(strings::max_text_file_bytes)) + ")");
  if (lines > traditional_max_lines)
    add("the file has " + grouped(lines) + " lines, over the traditional limit of " +
        grouped(traditional_max_lines) + " (this program takes any number)");
}

const char no_line[] = ": the program finds no line and answers \"Cannot load\"";

// The files that the program reads but finds no line in.
std::string why_no_lines(std::string_view bytes) {
  std::string message = bytes.empty() ? "the file is empty"
                        : bytes.find('\n') != std::string::npos
                            ? "lines end in LF alone, without CR"
                            : "no CR in the file";
  return message + no_line;
}

// An editor that saved the file as UTF-16 gives every character two bytes,
// which the program reads one by one.
// The form begins with the encoding's name: "UTF-16 (big-endian)".
std::string wide_message(const std::string& form, int line_count) {
  return "the file is " + form +
         (line_count == 0 ? no_line : ": the program reads bytes, not " + form.substr(0, 6)) +
         "; save it as UTF-8 or ASCII with CR LF line ends";
}

// A file too large is no read failure: the program reads it as far as to
// know its size, and refuses it.
void report_read_failure(const strings::LoadError& failure, const strings::LineTable& table,
                         CheckResult& result) {
  std::string message;
  if (failure.step == strings::load_too_large) {
    message = "the file is " + grouped(static_cast<std::size_t>(table.length)) +
              " bytes: the program refuses files over " +
              grouped(static_cast<std::size_t>(strings::max_text_file_bytes)) +
              " bytes and answers \"Cannot load\"";
  } else {
    result.unreadable = true;
    if (failure.step == strings::load_cannot_open)
      message = engine::with_reason("cannot open the file", failure.reason);
    else if (failure.step == strings::load_cannot_allocate)
      message = "cannot read the file: out of memory";
    else
      message = engine::with_reason("cannot read the file", failure.reason);
  }
  result.findings.push_back({0, 0, Severity::error, message});
}

// The place an editor shows, and the program's own line number where that
// differs.
Finding located(const Spot& spot, PositionMap& positions) {
  if (spot.offset == whole_file) return {0, 0, spot.severity, spot.message, spot.count};
  Position at = positions.at(spot.offset);
  std::string message = spot.message;
  if (spot.program_line != 0 && spot.program_line != at.line)
    message += " (the program counts it as line " + std::to_string(spot.program_line) + ")";
  return {at.line, at.column, spot.severity, message, spot.count};
}

}  // namespace

CheckResult check_string_file(console::Files& files, const char* file_name) {
  strings::LineTable table;
  engine::Result<void, strings::LoadError> read = strings::read_text_image(files, file_name, table);
  if (!read) {
    CheckResult result;
    report_read_failure(read.error(), table, result);
    return result;
  }
  return check_string_bytes({table.image.get(), static_cast<std::size_t>(table.length)});
}

CheckResult check_string_bytes(std::string_view read_bytes) {
  CheckResult result;
  strings::LineTable table;
  engine::Result<void, strings::LoadError> copied = strings::copy_text_image(read_bytes, table);
  if (!copied) {
    report_read_failure(copied.error(), table, result);
    return result;
  }
  // The bytes as read, before the split writes over every CR.
  std::string bytes(read_bytes);
  int line_count = strings::split_text_lines(table);
  std::string form = wide_form(bytes);
  if (!form.empty() || line_count == 0) {
    std::string message = form.empty() ? why_no_lines(bytes) : wide_message(form, line_count);
    result.findings.push_back({0, 0, Severity::error, message});
    return result;
  }
  Walk walk(bytes);
  check_size(static_cast<std::size_t>(line_count), walk);
  walk_lines(table, walk);
  // A line that runs over several of an editor's lines may have its
  // findings in any order; the report gives them in file order.
  std::stable_sort(walk.spots.begin(), walk.spots.end(),
                   [](const Spot& a, const Spot& b) { return a.offset < b.offset; });
  check_asked_keys(walk);
  for (const Spot& spot : walk.spots) result.findings.push_back(located(spot, walk.positions));
  return result;
}

int check_exit_status(const CheckResult& result) {
  if (result.unreadable) return 2;
  bool failed = std::any_of(result.findings.begin(), result.findings.end(),
                            [](const Finding& f) { return f.severity == Severity::error; });
  return failed ? 1 : 0;
}

}  // namespace findings
