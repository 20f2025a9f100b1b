// Arbitrary bytes as the string file: the loader and the entry table must
// agree with the line and entry rules read straight off the bytes, and
// every lookup and topic listing on what loaded must print exactly the
// matching texts.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "control/output.h"
#include "harness.h"
#include "strings/entries.h"
#include "strings/locate.h"
#include "strings/text_file.h"

namespace {

struct Definition {
  std::string key;
  std::string text;
};

struct Expected {
  std::size_t lines = 0;
  std::vector<Definition> entries;
};

// The lines run up to each CR, whose next byte is skipped; a zero byte ends
// what the program sees of a line.  A line ":key:text" defines an entry.
Expected read_definitions(const std::string& bytes) {
  Expected expected;
  std::size_t start = 0;
  for (std::size_t p = 0; p < bytes.size(); ++p) {
    if (bytes[p] != '\r') continue;
    std::string line = bytes.substr(start, p - start);
    line.resize(std::strlen(line.c_str()));
    ++expected.lines;
    std::size_t colon = line.find(':', 1);
    if (!line.empty() && line[0] == ':' && colon != std::string::npos)
      expected.entries.push_back({line.substr(1, colon - 1), line.substr(colon + 1)});
    ++p;
    start = p + 1;
  }
  return expected;
}

std::string as_printed(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out + "\r\n";
}

std::string expected_lookup(const Expected& file, const std::string& key, bool nested = false) {
  std::string out;
  for (const Definition& d : file.entries)
    if (d.key == key) out += as_printed(d.text);
  if (!out.empty()) return out;
  if (nested) return as_printed("Error: String not Found");
  return expected_lookup(file, "zz3", true);
}

std::string expected_topic(const Expected& file, const std::string& topic) {
  std::string out;
  for (const Definition& d : file.entries)
    if (d.key.substr(0, 2) == topic.substr(0, 2)) out += as_printed(d.text);
  return out.empty() ? expected_lookup(file, "zz3") : out;
}

// What print_entry or print_topic prints for key.
template <typename LookUp>
std::string printed(console::MemoryPlatform& platform, const strings::StringFile& loaded,
                    LookUp look_up, const std::string& key) {
  control::RunSettings settings;
  control::OutputChannels out(settings, platform);
  platform.screen_bytes.clear();
  look_up(out, loaded, key.c_str());
  return platform.screen_bytes;
}

void check_lookups(console::MemoryPlatform& platform, const strings::StringFile& loaded,
                   const Expected& file) {
  std::vector<std::string> keys = {"zz0", "zz1", "zz3", "zz4", "zz5", "ic7", "", "\x01"};
  // The expected texts come from a walk of the whole table, so a bounded
  // number of keys keeps each input fast.
  for (std::size_t i = 0; i < file.entries.size() && i < 24; ++i)
    keys.push_back(file.entries[i].key);
  // Each lookup follows the one before it, whatever that answered: a
  // lookup that left anything behind would change the next one's answer,
  // so the first key is asked again after all the others.
  const std::string first = printed(platform, loaded, strings::print_entry, keys[0]);
  for (const std::string& key : keys) {
    fuzz::require(
        printed(platform, loaded, strings::print_entry, key) == expected_lookup(file, key),
        "print_entry output");
    if (key.empty()) continue;
    fuzz::require(printed(platform, loaded, strings::print_topic, key) == expected_topic(file, key),
                  "print_topic output");
  }
  fuzz::require(printed(platform, loaded, strings::print_entry, keys[0]) == first,
                "the same lookup after the others");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  fuzz::Session session;
  session.platform.files[strings::string_file_name] = bytes;
  Expected expected = read_definitions(bytes);
  bool loadable = static_cast<std::int64_t>(size) <= strings::max_text_file_bytes;

  session.platform.files["lines"] = bytes;
  strings::LineTable table;
  engine::Result<int, strings::LoadError> split =
      strings::load_text_lines(session.platform, "lines", table);
  int lines = split ? *split : split.error().step;
  fuzz::require(lines == (loadable ? static_cast<int>(expected.lines) : strings::load_too_large),
                "line count");
  if (lines >= 0) {
    fuzz::require(table.lines.size() == expected.lines + 1, "line table size");
    fuzz::require(table.lines.back() == nullptr, "end mark");
  }

  strings::StringFile file;
  bool loaded = strings::load_string_file(file, session.platform);
  fuzz::require(loaded == (loadable && expected.lines > 0), "load result");
  if (!loaded) {
    fuzz::require(file.entry_count() == 0, "entries after a failed load");
    return 0;
  }
  fuzz::require(file.entry_count() == expected.entries.size(), "entry count");
  for (std::size_t i = 0; i < expected.entries.size(); ++i) {
    const strings::Entry& entry = file.entry_at(i);
    fuzz::require(expected.entries[i].key == entry.key, "entry key");
    fuzz::require(expected.entries[i].text == entry.text, "entry text");
  }
  check_lookups(session.platform, file, expected);
  return 0;
}
