#include "check/string_check.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>

#include "check/characters.h"
#include "check/report.h"
#include "console/console.h"
#include "strings/entries.h"
#include "strings/keys.h"
#include "strings/text_file.h"

namespace check {
namespace {

using Findings = std::vector<Finding>;

// The limits of the original format: the program loads more, but a file
// within them loads anywhere.
constexpr std::size_t traditional_max_bytes = 32767;
constexpr std::size_t traditional_max_lines = 599;
// Leaves a margin on an 80-column screen.
constexpr std::size_t max_text_width = 78;
constexpr char ctrl_z = '\x1a';

// One line as the program reads it: raw holds its bytes up to the CR; seen
// is what the program sees of it, up to the first zero byte.  Columns and
// widths count characters when the line is valid UTF-8, bytes otherwise.
struct Line {
  std::size_t number;
  std::string_view raw;
  const char* seen;
  bool utf8;

  std::size_t column(std::size_t offset) const {
    if (!utf8) return offset + 1;
    return 1 + static_cast<std::size_t>(std::count_if(raw.begin(), raw.begin() + offset,
                                                      [](char c) { return !is_continuation(c); }));
  }
  std::size_t width(std::string_view piece) const {
    if (!utf8) return piece.size();
    return static_cast<std::size_t>(
        std::count_if(piece.begin(), piece.end(), [](char c) { return !is_continuation(c); }));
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

void check_line_bytes(const Line& line, std::size_t skip, Findings& out) {
  std::size_t invalid = first_invalid_utf8(line.raw);
  if (invalid != std::string_view::npos)
    out.push_back({line.number, Severity::warning,
                   "invalid UTF-8 at column " + std::to_string(invalid + 1) + " (byte " +
                       hex_byte(static_cast<unsigned char>(line.raw[invalid])) + ")"});
  std::size_t lf = line.raw.find('\n');
  if (lf != std::string_view::npos)
    out.push_back({line.number, Severity::error,
                   "LF without CR at column " + std::to_string(line.column(lf)) +
                       ": the program does not end the line there"});
  bool entry_like = !line.raw.empty() && line.raw[0] == ':';
  std::size_t zero = line.raw.find('\0');
  if (entry_like && zero != std::string_view::npos)
    out.push_back({line.number, Severity::error,
                   "zero byte at column " + std::to_string(line.column(zero)) +
                       ": the program cuts the line there"});
  for (std::size_t i = skip; i < line.raw.size(); ++i) {
    char c = line.raw[i];
    if (!is_control(c) || c == '\n' || (c == '\0' && entry_like)) continue;
    out.push_back({line.number, Severity::warning,
                   "byte " + hex_byte(static_cast<unsigned char>(c)) + " at column " +
                       std::to_string(line.column(i)) + " is a control character"});
    break;
  }
}

// The program skips the one byte after each CR, whatever it is.
void check_line_end(std::string_view bytes, std::size_t cr, std::size_t number, Findings& out) {
  if (cr + 1 == bytes.size())
    out.push_back({number, Severity::warning, "the file ends in CR without LF"});
  else if (bytes[cr + 1] != '\n')
    out.push_back({number, Severity::error,
                   "CR followed by " + hex_byte(static_cast<unsigned char>(bytes[cr + 1])) +
                       " instead of LF: the program drops that byte"});
}

void check_unended(std::string_view rest, std::size_t number, Findings& out) {
  if (rest == std::string_view(&ctrl_z, 1))
    out.push_back({number, Severity::warning,
                   "a Ctrl-Z (0x1A) after the last line end: the program ignores it"});
  else if (rest.find_first_not_of(" \t\n") == std::string_view::npos)
    out.push_back({number, Severity::warning,
                   "only blanks or LFs after the last line end: the program ignores them"});
  else
    out.push_back(
        {number, Severity::error, "the last line has no line end: the program ignores it"});
}

// Two letters, then digits, blanks or signs with at least one digit: IC7,
// ic13, "ic 7".  Leading blanks are allowed, as they are a typo too.
bool looks_like_aspect_key(std::string_view key) {
  key.remove_prefix(std::min(key.find_first_not_of(" \t"), key.size()));
  if (key.size() < 3 || !is_letter(key[0]) || !is_letter(key[1])) return false;
  bool digit = false;
  for (char c : key.substr(2)) {
    if (is_digit(c))
      digit = true;
    else if (!is_blank(c) && c != '+' && c != '-')
      return false;
  }
  return digit;
}

bool is_aspect_key(std::string_view key) {
  static const std::vector<std::string> keys = strings::every_aspect_key();
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Why a key that looks like an aspect key is never printed for a culture;
// empty when it is an aspect key, looks like none, or is one of the fixed
// zz keys.
std::string unreachable_reason(std::string_view key) {
  if (!looks_like_aspect_key(key) || is_aspect_key(key)) return {};
  std::string_view trimmed = key.substr(key.find_first_not_of(" \t"));
  std::string code{lower(trimmed[0]), lower(trimmed[1])};
  if (code == "zz") return {};
  std::size_t index = strings::aspect_index(code);
  if (index == strings::aspect_count) return code + " is no aspect code";
  if (trimmed.substr(0, 2) != code) return "aspect codes are lower case";
  std::string_view value = trimmed.substr(2);
  if (trimmed.size() != key.size() || value.find_first_not_of("0123456789") != std::string::npos)
    return "aspect keys hold no blanks or signs";
  if (value.size() > 1 && value[0] == '0') return "aspect values have no leading zeros";
  return code + " runs from " + std::to_string(strings::aspect_keys[index].lowest()) + " to " +
         std::to_string(strings::aspect_keys[index].highest());
}

// The widest of the output lines that a text gives: an LF inside a text
// becomes a line break.
std::size_t widest_line(const Line& line, std::string_view text) {
  std::size_t widest = 0;
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t lf = std::min(text.find('\n', start), text.size());
    widest = std::max(widest, line.width(text.substr(start, lf - start)));
    start = lf + 1;
  }
  return widest;
}

// An entry line: its key begins at the line's second byte, its text after
// the colon that ends the key.
void check_entry(const Line& line, const strings::EntryLine& entry, Findings& out) {
  std::string_view key(line.seen + 1, entry.key_length);
  std::string_view text(line.seen + 2 + entry.key_length);
  std::size_t width = widest_line(line, text);
  if (width > max_text_width)
    out.push_back({line.number, Severity::warning,
                   "text is " + std::to_string(width) + (line.utf8 ? " characters" : " bytes") +
                       " wide (limit " + std::to_string(max_text_width) + ")"});
  std::string reason = unreachable_reason(key);
  if (!reason.empty())
    out.push_back({line.number, Severity::warning,
                   std::string("\"").append(key) +
                       "\" looks like an aspect key, but no culture prints it: " + reason});
}

// The keys that the file defines, and the findings of its lines in order.
struct Walk {
  std::set<std::string_view> keys;
  bool topic_found = false;
  Findings findings;
};

// One line: its bytes, its line end, and what the program's entry-line rule
// makes of it.
void check_line(const Line& line, std::string_view bytes, std::size_t cr, Walk& walk) {
  std::string what;
  std::size_t prefix = line.seen[0] == ':' ? 0 : invisible_prefix(line.raw, what);
  check_line_bytes(line, prefix, walk.findings);
  check_line_end(bytes, cr, line.number, walk.findings);
  strings::EntryLine entry = strings::read_entry_line(line.seen);
  if (entry.defines) {
    std::string_view key(line.seen + 1, entry.key_length);
    walk.keys.insert(key);
    if (key.substr(0, 2) == strings::default_help_topic) walk.topic_found = true;
    check_entry(line, entry, walk.findings);
  } else if (line.seen[0] == ':') {
    walk.findings.push_back(
        {line.number, Severity::error, "no second colon: the line defines nothing"});
  } else if (prefix > 0) {
    walk.findings.push_back(
        {line.number, Severity::error, what + " before the colon: the line defines nothing"});
  }
}

// The lines as the loader split them: line i runs from its slot to the CR
// two bytes before the next line, or before lines_end for the last one.
Walk walk_lines(const strings::LineTable& table, std::string_view bytes) {
  Walk walk;
  const char* image = table.image.get();
  std::size_t count = table.lines.size() - 1;
  for (std::size_t i = 0; i < count; ++i) {
    auto start = static_cast<std::size_t>(table.lines[i] - image);
    std::size_t next = i + 1 < count ? static_cast<std::size_t>(table.lines[i + 1] - image)
                                     : static_cast<std::size_t>(table.lines_end);
    std::size_t cr = next - 2;
    std::string_view raw = bytes.substr(start, cr - start);
    Line line{i + 1, raw, table.lines[i], first_invalid_utf8(raw) == std::string_view::npos};
    check_line(line, bytes, cr, walk);
  }
  auto end = static_cast<std::size_t>(table.lines_end);
  if (end < bytes.size()) check_unended(bytes.substr(end), count + 1, walk.findings);
  return walk;
}

// Every key that the program asks for, with print_entry's and print_topic's
// matching rules.
void check_asked_keys(const Walk& walk, Findings& out) {
  for (const strings::FixedKey& fixed : strings::fixed_keys)
    if (!walk.keys.contains(fixed.key))
      out.push_back(
          {0, Severity::error, "no entry for " + std::string(fixed.key) + " (" + fixed.role + ")"});
  if (!walk.topic_found)
    out.push_back({0, Severity::error,
                   "no entry for the help topic " + std::string(strings::default_help_topic) +
                       " (listed by -h)"});
  for (const std::string& key : strings::every_aspect_key())
    if (!walk.keys.contains(key))
      out.push_back({0, Severity::error, "no entry for the aspect key " + key});
}

void check_size(std::size_t bytes, std::size_t lines, Findings& out) {
  if (bytes > traditional_max_bytes)
    out.push_back({0, Severity::warning,
                   "the file is " + grouped(bytes) + " bytes, over the traditional limit of " +
                       grouped(traditional_max_bytes) + " (this program loads up to " +
                       grouped(static_cast<std::size_t>(strings::max_text_file_bytes)) + ")"});
  if (lines > traditional_max_lines)
    out.push_back({0, Severity::warning,
                   "the file has " + grouped(lines) + " lines, over the traditional limit of " +
                       grouped(traditional_max_lines) + " (this program takes any number)"});
}

// The files that the program reads but finds no line in.
std::string why_no_lines(std::string_view bytes) {
  std::string message = bytes.empty() ? "the file is empty"
                        : bytes.find('\n') != std::string::npos
                            ? "lines end in LF alone, without CR"
                            : "no CR in the file";
  return message + ": the program finds no line and answers \"Cannot load\"";
}

std::string with_reason(const char* what) {
  std::string reason = console::input_failure_reason();
  return reason.empty() ? what : what + (": " + reason);
}

// A file too large is no read failure: the program reads it as far as to
// know its size, and refuses it.
void report_read_failure(int failure, const strings::LineTable& table, CheckResult& result) {
  std::string message;
  if (failure == strings::load_too_large) {
    message = "the file is " + grouped(static_cast<std::size_t>(table.length)) +
              " bytes: the program refuses files over " +
              grouped(static_cast<std::size_t>(strings::max_text_file_bytes)) +
              " bytes and answers \"Cannot load\"";
  } else {
    result.unreadable = true;
    if (failure == strings::load_cannot_open)
      message = with_reason("cannot open the file");
    else if (failure == strings::load_cannot_allocate)
      message = "cannot read the file: out of memory";
    else
      message = with_reason("cannot read the file");
  }
  result.findings.push_back({0, Severity::error, message});
}

}  // namespace

CheckResult check_string_file(const char* file_name) {
  CheckResult result;
  strings::LineTable table;
  int failure = strings::read_text_image(file_name, table);
  if (failure != 0) {
    report_read_failure(failure, table, result);
    return result;
  }
  // The bytes as read, before the split writes over every CR.
  std::string bytes(table.image.get(), static_cast<std::size_t>(table.length));
  int line_count = strings::split_text_lines(table);
  if (line_count == 0) {
    result.findings.push_back({0, Severity::error, why_no_lines(bytes)});
    return result;
  }
  check_size(bytes.size(), static_cast<std::size_t>(line_count), result.findings);
  Walk walk = walk_lines(table, bytes);
  result.findings.insert(result.findings.end(), walk.findings.begin(), walk.findings.end());
  check_asked_keys(walk, result.findings);
  return result;
}

int check_exit_status(const CheckResult& result) {
  if (result.unreadable) return 2;
  bool failed = std::any_of(result.findings.begin(), result.findings.end(),
                            [](const Finding& f) { return f.severity == Severity::error; });
  return failed ? 1 : 0;
}

}  // namespace check
