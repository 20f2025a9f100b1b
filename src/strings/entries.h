// The string file's entries and their lookups, as one value: a loaded file.
#ifndef CULTURE_STRINGS_ENTRIES_H_
#define CULTURE_STRINGS_ENTRIES_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "strings/key_index.h"
#include "strings/keys.h"
#include "strings/locate.h"
#include "strings/prepared_lines.h"
#include "strings/text_file.h"

namespace strings {

struct Entry {
  const char* key;
  const char* text;
};

// How a load of the string file went, so that a failure can be explained.
struct StringFileLoad {
  StringFileSearch search;
  // What load_text_lines gave: the number of lines, or why there are none.
  engine::Result<int, LoadError> lines = 0;
  // The file's length in bytes, when it was read.
  std::int64_t length = 0;
};

// What one line of the string file defines.  A line whose first byte is a
// colon and which holds a second colon defines an entry: its key is the
// bytes between the two colons, its text everything after the second one.
// Further colons belong to the text.  Every other line defines nothing.
struct EntryLine {
  bool defines = false;
  std::size_t key_length = 0;  // the key starts at the line's second byte
};
EntryLine read_entry_line(const char* line);

// What a lookup that finds nothing gives when the file has no "zz3" entry.
inline constexpr char not_found_message[] = "Error: String not Found";

// One loaded string file: its image, its entries in file order, the index
// of their keys and each text as it goes out.  Entries, keys and texts
// point into the image, which moves with the value.
class StringFile {
 public:
  StringFile() = default;
  StringFile(StringFile&&) = default;
  StringFile& operator=(StringFile&&) = default;
  StringFile(const StringFile&) = delete;
  StringFile& operator=(const StringFile&) = delete;

  // The string file that bytes hold, as if read from the file of that
  // name: it does no I/O.  A program reads the file through the files it
  // is handed (load_string_file in strings/locate.h).
  explicit StringFile(std::string_view bytes, const std::string& name = string_file_name);
  // What a reading gave: its lines, and how it went.
  StringFile(LineTable table, StringFileLoad load);

  // True when the file yielded at least one line, even if none of them
  // defines an entry.
  bool loaded() const { return load_.lines && *load_.lines >= 1; }

  // Takes table's lines as the entries, by read_entry_line, ending each key
  // in place.
  void index_entries(LineTable table);

  // How the load went.
  const StringFileLoad& load_record() const { return load_; }
  // The file loaded; unknown when the load failed.
  const console::FileIdentity& identity() const { return table_.identity; }

  std::size_t entry_count() const { return entries_.size(); }
  const Entry& entry_at(std::size_t index) const { return entries_[index]; }
  // Entry index's text as it goes out: every LF as CR LF, and a line break.
  // Made at its first print, not at load, so that a short run touches no
  // more than the lines it prints.
  std::string_view prepared_line(std::size_t index) const {
    return prepared_.line(index, entries_[index].text);
  }

  // Calls found(index) for every entry whose key is exactly key, in file
  // order; when there is none, for every "zz3" entry; when there is none of
  // those either, calls missing(not_found_message) once.
  template <typename Found, typename Missing>
  void look_up(const char* key, Found found, Missing missing) const {
    if (each_entry_of(key, found)) return;
    if (each_entry_of(not_found_key.key, found)) return;
    missing(not_found_message);
  }

  // The same for every entry whose key agrees with topic in its first two
  // characters, with the same answer as look_up when none does.
  template <typename Found, typename Missing>
  void look_up_topic(const char* topic, Found found, Missing missing) const {
    bool matched = false;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      if (std::strncmp(entries_[i].key, topic, 2) != 0) continue;
      matched = true;
      found(i);
    }
    if (!matched && !each_entry_of(not_found_key.key, found)) missing(not_found_message);
  }

  // What look_up prints for the key of aspect index at value, such as ic7,
  // as one run of bytes: the prepared lines end to end, joined at the
  // first call for that key, from the key that make_key() returns, and
  // kept for the calls after it.  Empty when they are not one run (one of
  // them was printed alone before) or value is not one of the aspect's;
  // the caller then prints the key's entries one by one.
  template <typename MakeKey>
  std::string_view aspect_lines(std::size_t index, int value, MakeKey make_key) const {
    if (value < 0 || value > aspect_keys[index].highest()) return {};
    const std::size_t slot = aspect_slot_starts[index] + static_cast<std::size_t>(value);
    if (aspect_runs_[slot].data() == nullptr) aspect_runs_[slot] = join_lines(make_key());
    return aspect_runs_[slot];
  }

  // Hands visit, in order, every text that look_up(key) answers, the
  // not-found message included, as a const char*.  The texts live as long
  // as the value.
  template <typename Visit>
  void visit_texts(const char* key, Visit visit) const {
    look_up(
        key, [&](std::size_t i) { visit(entries_[i].text); }, visit);
  }

 private:
  template <typename Found>
  bool each_entry_of(const char* key, Found& found) const {
    std::size_t i = key_index_.first(key);
    if (i == KeyIndex::none) return false;
    for (; i != KeyIndex::none; i = key_index_.after(i)) found(i);
    return true;
  }

  // Where each aspect's keys begin in a table of every value from 0 to
  // its highest, aspect after aspect.
  static constexpr auto aspect_slot_starts = [] {
    std::array<std::size_t, aspect_count + 1> starts{};
    for (std::size_t i = 0; i < aspect_count; ++i)
      starts[i + 1] = starts[i] + static_cast<std::size_t>(aspect_keys[i].highest()) + 1;
    return starts;
  }();
  // Never null, so that a run not joined yet (null) stands apart from one
  // that cannot be (empty).
  std::string_view join_lines(const char* key) const;

  LineTable table_;
  StringFileLoad load_;
  std::vector<Entry> entries_;
  KeyIndex key_index_;
  // Beside each entry, in the same order, its text as it goes out; a
  // cache, filled as the entries are printed.
  mutable PreparedLines prepared_;
  // A cache beside it: each aspect key's lines as one run.
  mutable std::array<std::string_view, aspect_slot_starts[aspect_count]> aspect_runs_{};
};

}  // namespace strings

#endif  // CULTURE_STRINGS_ENTRIES_H_
