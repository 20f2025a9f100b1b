#include "control/string_check.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>

#include "console/console.h"
#include "strings/entries.h"
#include "strings/keys.h"
#include "strings/text_file.h"

namespace control {
namespace {

using Findings = std::vector<Finding>;

// The limits of the original format: the program loads more, but a file
// within them loads anywhere.
constexpr std::size_t traditional_max_bytes = 32767;
constexpr std::size_t traditional_max_lines = 599;
// Leaves a margin on an 80-column screen.
constexpr std::size_t max_text_width = 78;
constexpr const char* help_topic = strings::default_help_topic;

// 1048576 as "1,048,576".
std::string grouped(std::size_t number) {
  std::string digits = std::to_string(number);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

std::string hex_byte(unsigned char byte) {
  constexpr char hex[] = "0123456789ABCDEF";
  return {'0', 'x', hex[byte >> 4], hex[byte & 15]};
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool is_printable(char c) { return c >= ' ' && c <= '~'; }

enum class Read { ok, cannot_open, cannot_read, too_large };

// The raw bytes, taken in the same steps as the program's loader takes them.
Read read_raw(const char* name, std::string& bytes, std::int64_t& length) {
  std::unique_ptr<console::InputFile> file = console::open_input(name);
  if (!file) return Read::cannot_open;
  if (!file->seek_end()) return Read::cannot_read;
  length = file->tell();
  if (length < 0 || !file->seek_start()) return Read::cannot_read;
  if (length > strings::max_text_file_bytes) return Read::too_large;
  bytes.resize(static_cast<std::size_t>(length));
  if (file->read(bytes.data(), bytes.size()) != length) return Read::cannot_read;
  return file->close() ? Read::ok : Read::cannot_read;
}

std::string read_failure(Read outcome, std::int64_t length) {
  if (outcome == Read::cannot_open)
    return "cannot open the file (missing, unreadable or not a regular file)";
  if (outcome == Read::cannot_read) return "cannot read the file";
  return "the file is " + grouped(static_cast<std::size_t>(length)) +
         " bytes: the program refuses files over " +
         grouped(static_cast<std::size_t>(strings::max_text_file_bytes)) +
         " bytes and answers \"Cannot load\"";
}

// A file too large is no read failure: the program reads it as far as to
// know its size, and refuses it.
bool read_file(const char* name, std::string& bytes, CheckResult& result) {
  std::int64_t length = 0;
  Read outcome = read_raw(name, bytes, length);
  if (outcome == Read::ok) return true;
  result.unreadable = outcome != Read::too_large;
  result.findings.push_back({0, Severity::error, read_failure(outcome, length)});
  return false;
}

// The files that the program reads but finds no line in.
bool has_lines(const std::string& bytes, Findings& out) {
  if (bytes.find('\r') != std::string::npos) return true;
  std::string message = bytes.empty() ? "the file is empty"
                        : bytes.find('\n') != std::string::npos
                            ? "lines end in LF alone, without CR"
                            : "no CR in the file";
  out.push_back(
      {0, Severity::error, message + ": the program finds no line and answers \"Cannot load\""});
  return false;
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

// The bytes of one line, up to its CR.  Only the first stray LF and the
// first unprintable byte of a line are reported.
void check_line_bytes(std::string_view line, std::size_t number, Findings& out) {
  std::size_t lf = line.find('\n');
  if (lf != std::string_view::npos)
    out.push_back({number, Severity::error,
                   "LF without CR at column " + std::to_string(lf + 1) +
                       ": the program does not end the line there"});
  const auto* odd =
      std::find_if(line.begin(), line.end(), [](char c) { return c != '\n' && !is_printable(c); });
  if (odd != line.end())
    out.push_back({number, Severity::warning,
                   "byte " + hex_byte(static_cast<unsigned char>(*odd)) + " at column " +
                       std::to_string(odd - line.begin() + 1) + " is not printable ASCII"});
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
  if (rest.find_first_not_of(" \t\n") == std::string_view::npos)
    out.push_back({number, Severity::warning,
                   "only blanks or LFs after the last line end: the program ignores them"});
  else
    out.push_back(
        {number, Severity::error, "the last line has no line end: the program ignores it"});
}

// Splits as the program's loader does: a line ends at a CR, and the byte
// after the CR is skipped; bytes after the last CR belong to no line.
void check_bytes(std::string_view bytes, Findings& out) {
  std::size_t number = 1;
  std::size_t start = 0;
  for (std::size_t cr; (cr = bytes.find('\r', start)) != std::string_view::npos; ++number) {
    check_line_bytes(bytes.substr(start, cr - start), number, out);
    check_line_end(bytes, cr, number, out);
    start = cr + 2;
  }
  if (start < bytes.size()) check_unended(bytes.substr(start), number, out);
}

// Every key that a culture can print, in table order.
const std::vector<std::string>& aspect_keys() {
  static const std::vector<std::string> keys = strings::every_aspect_key();
  return keys;
}

bool is_aspect_key(std::string_view key) {
  return std::find(aspect_keys().begin(), aspect_keys().end(), key) != aspect_keys().end();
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
  return code + " runs from " + std::to_string(strings::aspect_keys[index].lowest) + " to " +
         std::to_string(strings::aspect_keys[index].highest);
}

// The widest of the output lines that a text gives: an LF inside a text
// becomes a line break.
std::size_t widest_line(std::string_view text) {
  std::size_t widest = 0;
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t lf = std::min(text.find('\n', start), text.size());
    widest = std::max(widest, lf - start);
    start = lf + 1;
  }
  return widest;
}

void check_entry(const strings::Entry& entry, std::size_t number, Findings& out) {
  std::size_t width = widest_line(entry.text);
  if (width > max_text_width)
    out.push_back({number, Severity::warning,
                   "text is " + std::to_string(width) + " characters wide (limit " +
                       std::to_string(max_text_width) + ")"});
  std::string reason = unreachable_reason(entry.key);
  if (!reason.empty())
    out.push_back({number, Severity::warning,
                   "\"" + std::string(entry.key) +
                       "\" looks like an aspect key, but no culture prints it: " + reason});
}

// Lines that define nothing although they look as if they meant to.
void check_idle_line(const char* line, std::size_t number, Findings& out) {
  if (line[0] == ':') {
    out.push_back({number, Severity::error, "no second colon: the line defines nothing"});
    return;
  }
  const char* p = line;
  while (is_blank(*p)) ++p;
  if (p != line && *p == ':')
    out.push_back({number, Severity::error, "blank before the colon: the line defines nothing"});
}

// Entries keep file order and each key starts one byte into its line, which
// tells the entry lines apart from the others.
void check_lines(const strings::LineTable& table, Findings& out) {
  std::size_t next_entry = 0;
  for (std::size_t i = 0; table.lines[i] != nullptr; ++i) {
    const char* line = table.lines[i];
    if (next_entry < strings::entry_count() && strings::entry_at(next_entry).key == line + 1)
      check_entry(strings::entry_at(next_entry++), i + 1, out);
    else
      check_idle_line(line, i + 1, out);
  }
}

// Every key that the program asks for, with print_entry's and print_topic's
// matching rules.
void check_asked_keys(Findings& out) {
  std::set<std::string_view> keys;
  bool topic_found = false;
  for (std::size_t i = 0; i < strings::entry_count(); ++i) {
    const char* key = strings::entry_at(i).key;
    keys.insert(key);
    if (std::strncmp(key, help_topic, 2) == 0) topic_found = true;
  }
  for (const strings::FixedKey& fixed : strings::fixed_keys)
    if (!keys.contains(fixed.key))
      out.push_back(
          {0, Severity::error, "no entry for " + std::string(fixed.key) + " (" + fixed.role + ")"});
  if (!topic_found)
    out.push_back({0, Severity::error,
                   "no entry for the help topic " + std::string(help_topic) + " (listed by -h)"});
  for (const std::string& key : aspect_keys())
    if (!keys.contains(key))
      out.push_back({0, Severity::error, "no entry for the aspect key " + key});
}

void check_loaded(const strings::LineTable& table, const std::string& bytes, Findings& out) {
  Findings by_line;
  check_bytes(bytes, by_line);
  check_lines(table, by_line);
  std::stable_sort(by_line.begin(), by_line.end(),
                   [](const Finding& a, const Finding& b) { return a.line < b.line; });
  out.insert(out.end(), by_line.begin(), by_line.end());
  check_asked_keys(out);
}

std::string counted(std::size_t count, const char* noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

}  // namespace

CheckResult check_string_file(const char* file_name) {
  CheckResult result;
  std::string bytes;
  if (!read_file(file_name, bytes, result) || !has_lines(bytes, result.findings)) return result;
  strings::LineTable table;
  int line_count = strings::load_text_lines(file_name, table);
  if (line_count < 1) {
    // The file changed between the two reads, or memory ran out.
    result.unreadable = true;
    result.findings.push_back({0, Severity::error, "cannot read the file"});
    return result;
  }
  check_size(bytes.size(), static_cast<std::size_t>(line_count), result.findings);
  strings::index_entries(table);
  check_loaded(table, bytes, result.findings);
  // The entries point into table, which goes now.
  strings::entries_reset();
  return result;
}

int check_exit_status(const CheckResult& result) {
  if (result.unreadable) return 2;
  bool failed = std::any_of(result.findings.begin(), result.findings.end(),
                            [](const Finding& f) { return f.severity == Severity::error; });
  return failed ? 1 : 0;
}

std::string format_check(std::string_view file_name, const CheckResult& result) {
  std::string out;
  std::size_t errors = 0;
  for (const Finding& finding : result.findings) {
    out.append(file_name);
    if (finding.line != 0) {
      out += ':';
      out += std::to_string(finding.line);
    }
    bool error = finding.severity == Severity::error;
    errors += error ? 1 : 0;
    out += error ? ": error: " : ": warning: ";
    out += finding.message;
    out += '\n';
  }
  out.append(file_name);
  std::size_t total = result.findings.size();
  if (total == 0)
    out += ": no findings\n";
  else
    out += ": " + counted(total, "finding") + " (" + counted(errors, "error") + ", " +
           counted(total - errors, "warning") + ")\n";
  return out;
}

int run_check(int argc, const char* const* argv) {
  console::OutputFile& screen = console::screen();
  std::string report;
  int status = 2;
  if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
    report = "usage: culture-check [FILE]\n";
  } else {
    // Without an argument, the file that culture would load; every finding
    // and the summary name it.
    const std::string name = argc == 2 ? argv[1] : strings::locate_string_file();
    CheckResult result = check_string_file(name.c_str());
    report = format_check(name.c_str(), result);
    status = check_exit_status(result);
  }
  screen.write(report.data(), report.size());
  console::flush_screen();
  return status;
}

}  // namespace control
