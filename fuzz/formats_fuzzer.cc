// Arbitrary bytes as a world list, written by culture-worlds in process in
// every format that reads a list.  A list that the reader takes clean must
// give status 0 and, in each format, exactly the worlds that its scan
// counted: the JSON parsed back by a strict checker of its own (valid
// JSON and UTF-8, no lone surrogate, raw or escaped), the HTML with one
// balanced section and one contents entry per world and nothing unescaped,
// the Markdown with its title and one heading per world, and every format with each
// world's text for every aspect.  A list with problems gives status 1.
// The screen is the platforms' block buffer, as in the built program.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/buffered_output.h"
#include "documents/world_list.h"
#include "harness.h"
#include "strings/keys.h"
#include "worlds/list_files.h"
#include "worlds/worlds_run.h"

namespace {

// Texts that every format must escape, and so that they can be counted:
// each aspect text begins with the marker and no other line does.
constexpr std::string_view marker = "ASPECT ";
constexpr std::string_view text_end = " <b>&amp; \"'\\ *_#`[x](y)";

std::string string_file(bool utf8) {
  std::string out = ":zz0:Worlds <&> \"'\\ \xc3\xa9";
  out += utf8 ? "\r\n" : " \xe9\r\n";
  out += ":zz1:PROMPT\r\n:zz3:MISSING\r\n:zz4:NO REPORT\r\n:zz5:ENTER\r\n";
  for (const std::string& key : strings::every_aspect_key())
    out += ":" + key + ":" + std::string(marker) + key + std::string(text_end) + "\r\n";
  return out;
}

std::size_t count_of(std::string_view text, std::string_view what) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::string_view::npos;
       at = text.find(what, at + what.size()))
    ++count;
  return count;
}

// Lines that begin with prefix.
std::size_t lines_beginning(std::string_view text, std::string_view prefix) {
  std::size_t count = text.starts_with(prefix) ? 1 : 0;
  return count + count_of(text, "\n" + std::string(prefix));
}

// Lines of text that hold an aspect text: a world's heading may
// begin with the marker too, but it ends with the world's profile.
std::size_t aspect_lines(std::string_view text) {
  std::size_t count = 0;
  while (!text.empty()) {
    std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.starts_with(marker) && line.ends_with(text_end)) ++count;
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return count;
}

// A strict reader of JSON (RFC 8259) that only checks: the whole text is
// one value, strings are valid UTF-8 without raw control characters, and
// every \u escape of a surrogate is half of a pair.  It counts the
// elements of the top-level object's "worlds" array.
class JsonChecker {
 public:
  explicit JsonChecker(std::string_view text) : text_(text) {}

  bool valid() {
    space();
    if (!value(0)) return false;
    space();
    return at_ == text_.size();
  }
  long worlds() const { return worlds_; }

 private:
  static constexpr int deepest = 64;

  int peek() const { return at_ < text_.size() ? static_cast<unsigned char>(text_[at_]) : -1; }
  bool take(char c) {
    if (peek() != static_cast<unsigned char>(c)) return false;
    ++at_;
    return true;
  }
  void space() {
    while (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r') ++at_;
  }
  bool word(std::string_view w) {
    if (text_.substr(at_, w.size()) != w) return false;
    at_ += w.size();
    return true;
  }

  bool value(int depth) {
    if (depth > deepest) return false;
    switch (peek()) {
      case '{':
        return object(depth);
      case '[':
        return array(depth, false);
      case '"':
        return string(nullptr);
      case 't':
        return word("true");
      case 'f':
        return word("false");
      case 'n':
        return word("null");
      default:
        return number();
    }
  }

  bool object(int depth) {
    take('{');
    space();
    if (take('}')) return true;
    for (;;) {
      std::string key;
      space();
      if (!string(&key)) return false;
      space();
      if (!take(':')) return false;
      space();
      bool counted = depth == 0 && key == "worlds" && peek() == '[';
      if (counted ? !array(depth + 1, true) : !value(depth + 1)) return false;
      space();
      if (take('}')) return true;
      if (!take(',')) return false;
    }
  }

  bool array(int depth, bool counted) {
    take('[');
    space();
    if (take(']')) return true;
    for (;;) {
      space();
      if (!value(depth + 1)) return false;
      if (counted) ++worlds_;
      space();
      if (take(']')) return true;
      if (!take(',')) return false;
    }
  }

  bool digits() {
    std::size_t start = at_;
    while (peek() >= '0' && peek() <= '9') ++at_;
    return at_ > start;
  }

  bool number() {
    take('-');
    if (!take('0') && !(peek() >= '1' && peek() <= '9' && digits())) return false;
    if (take('.') && !digits()) return false;
    if (take('e') || take('E')) {
      if (!take('+')) take('-');
      if (!digits()) return false;
    }
    return true;
  }

  // Four hex digits after \u, or -1.
  long hex4() {
    long code = 0;
    for (int i = 0; i < 4; ++i) {
      int c = peek();
      int digit = c >= '0' && c <= '9'   ? c - '0'
                  : c >= 'a' && c <= 'f' ? c - 'a' + 10
                  : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                         : -1;
      if (digit < 0) return -1;
      code = code * 16 + digit;
      ++at_;
    }
    return code;
  }

  bool escape() {
    int c = peek();
    ++at_;
    if (c == 'u') {
      long code = hex4();
      if (code < 0 || (code >= 0xdc00 && code <= 0xdfff)) return false;
      if (code < 0xd800 || code > 0xdbff) return true;
      long low = word("\\u") ? hex4() : -1;
      return low >= 0xdc00 && low <= 0xdfff;
    }
    return c == '"' || c == '\\' || c == '/' || c == 'b' || c == 'f' || c == 'n' || c == 'r' ||
           c == 't';
  }

  // One UTF-8 character from a lead byte of 0x80 or more; surrogates,
  // overlong forms and values past U+10FFFF are refused.
  bool utf8_character() {
    int lead = peek();
    int length = lead >= 0xc2 && lead <= 0xdf   ? 2
                 : lead >= 0xe0 && lead <= 0xef ? 3
                 : lead >= 0xf0 && lead <= 0xf4 ? 4
                                                : 0;
    if (length == 0) return false;
    long code = lead & (0x3f >> (length - 1));
    ++at_;
    for (int i = 1; i < length; ++i) {
      int next = peek();
      if (next < 0x80 || next > 0xbf) return false;
      code = code * 64 + (next & 0x3f);
      ++at_;
    }
    const long least[] = {0, 0, 0x80, 0x800, 0x10000};
    return code >= least[length] && code <= 0x10ffff && !(code >= 0xd800 && code <= 0xdfff);
  }

  bool string(std::string* kept) {
    std::size_t start = at_ + 1;
    if (!take('"')) return false;
    for (;;) {
      int c = peek();
      if (c < 0x20) return false;  // the end of the text too
      if (c == '"') break;
      if (c == '\\') {
        ++at_;
        if (!escape()) return false;
      } else if (c >= 0x80) {
        if (!utf8_character()) return false;
      } else {
        ++at_;
      }
    }
    if (kept) *kept = std::string(text_.substr(start, at_ - start));
    ++at_;
    return true;
  }

  std::string_view text_;
  std::size_t at_ = 0;
  long worlds_ = 0;
};

// Every '<' begins a tag of letters, '/' or '!' that ends before the next
// '<', and every '&' an entity ending in ';': no name or text got through
// raw.  Sections do not nest and all end.
bool html_well_formed(std::string_view html, std::size_t worlds) {
  for (std::size_t at = 0; at < html.size(); ++at) {
    if (html[at] == '<') {
      char next = at + 1 < html.size() ? html[at + 1] : '\0';
      bool tag_start = (next >= 'a' && next <= 'z') || next == '/' || next == '!';
      std::size_t close = html.find('>', at);
      if (!tag_start || close == std::string_view::npos || html.find('<', at + 1) < close)
        return false;
    } else if (html[at] == '&') {
      std::size_t end = html.find(';', at);
      if (end == std::string_view::npos || end - at > 8) return false;
      for (std::size_t i = at + 1; i < end; ++i)
        if (!std::isalnum(static_cast<unsigned char>(html[i])) && html[i] != '#') return false;
    }
  }
  int open = 0;
  std::size_t sections = 0;
  for (std::size_t at = html.find('<'); at != std::string_view::npos; at = html.find('<', at + 1)) {
    if (html.substr(at, 9) == "<section ") {
      if (++open != 1) return false;
      ++sections;
    } else if (html.substr(at, 10) == "</section>") {
      if (--open != 0) return false;
    }
  }
  // The index links each world once; the maps link each world they draw.
  return open == 0 && sections == worlds && count_of(html, "<h2>") == worlds &&
         count_of(html, "<td><a href=\"#world-") == worlds;
}

// The screen through the platforms' own block buffer, so that what the
// formats hand to it reaches the code that every real output runs.
class BufferedString : public console::BufferedOutput {
 public:
  BufferedString() : BufferedOutput(false) {}
  ~BufferedString() override { flush(); }
  std::string bytes;

 private:
  bool write_all(const char* data, std::size_t size) override {
    bytes.append(data, size);
    return true;
  }
};

class BufferedScreenPlatform : public console::MemoryPlatform {
 public:
  console::OutputFile& screen() override { return buffered; }
  BufferedString buffered;
};

struct Run {
  int status;
  std::string out;
  std::string err;
};

Run run(const std::string& list, bool utf8, const char* format) {
  BufferedScreenPlatform platform;
  platform.files["culture.str"] = string_file(utf8);
  platform.files["list"] = list;
  std::vector<const char*> argv{"culture-worlds", format, "list", nullptr};
  int status = worlds::run_worlds(platform, static_cast<int>(argv.size() - 1), argv.data());
  platform.buffered.flush();
  return {status, platform.buffered.bytes, platform.error_bytes};
}

// The worlds that the reader takes from the list, or -1 when it finds a
// problem.
// The same reading as a run's: the list's bytes checked as text, then
// scanned.
long worlds_in(const std::string& list) {
  fuzz::Session session;
  session.platform.files["list"] = list;
  std::vector<documents::ListFile> lists;
  documents::Messages said;
  if (!worlds::open_lists(session.platform, {"list"}, lists) ||
      !documents::scan_lists(lists, {}, said))
    return -1;
  return static_cast<long>(lists.front().scan.worlds);
}

bool diagnostics_well_formed(const std::string& err) {
  std::size_t from = 0;
  while (from < err.size()) {
    std::size_t end = err.find('\n', from);
    if (end == std::string::npos) return false;
    if (err.compare(from, 16, "culture-worlds: ") != 0) return false;
    from = end + 1;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string list(reinterpret_cast<const char*>(data), size);
  const long expected = worlds_in(list);
  // A string file with a byte that is not UTF-8 takes the formats' other
  // path for texts, the one that replaces such bytes.
  const bool utf8 = size % 2 == 0;
  const char* formats[] = {"--format=text", "--format=markdown", "--format=html", "--format=json"};
  for (const char* format : formats) {
    Run result = run(list, utf8, format);
    fuzz::require(diagnostics_well_formed(result.err), "diagnostics are whole prefixed lines");
    if (expected < 0) {
      fuzz::require(result.status == 1 && !result.err.empty(), "a bad list fails with a message");
      continue;
    }
    fuzz::require(result.status == 0, "a clean list is written");
    auto worlds = static_cast<std::size_t>(expected);
    const std::size_t aspects = worlds * strings::aspect_count;
    std::string_view out = result.out;
    std::string_view name = format + 9;
    if (name == "text") {
      fuzz::require(result.out.find('\r') == std::string::npos, "text: LF line ends");
      fuzz::require(aspect_lines(out) == aspects, "text: every aspect of every world");
    } else if (name == "markdown") {
      fuzz::require(lines_beginning(out, "## ") == worlds, "markdown: one heading per world");
      fuzz::require(lines_beginning(out, "# ") == 1, "markdown: one title");
      fuzz::require(lines_beginning(out, "#") == worlds + 1, "markdown: no other heading");
      fuzz::require(lines_beginning(out, marker) == aspects, "markdown: every aspect");
    } else if (name == "html") {
      fuzz::require(html_well_formed(out, worlds), "html: escaped, sections balanced");
      fuzz::require(count_of(out, "<td colspan=\"2\">" + std::string(marker)) == aspects,
                    "html: every aspect");
    } else {
      JsonChecker json(out);
      fuzz::require(json.valid(), "json: valid, no lone surrogate");
      fuzz::require(json.worlds() == expected, "json: the worlds counted");
      fuzz::require(count_of(out, "\"texts\":[\"" + std::string(marker)) == aspects,
                    "json: every aspect");
    }
  }
  return 0;
}
