// The keys that a run asked the string file for and did not find: which
// they are and how many texts of the not-found fallback stand in their
// place, and the words that culture-worlds and the page tell them in.
#ifndef CULTURE_DOCUMENTS_MISSING_KEYS_H_
#define CULTURE_DOCUMENTS_MISSING_KEYS_H_

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "strings/entries.h"

namespace documents {

// The file has no entry whose key is exactly key, so that a lookup of it
// gives the not-found fallback.
bool lacks_key(const strings::StringFile& file, const char* key);

// How many texts a lookup of a key that file lacks gives: its "zz3"
// entries, or the one built-in message.
std::size_t fallback_text_count(const strings::StringFile& file);

// The key of an aspect with one of its values: ic with 7 is ic7.
struct AspectKey {
  std::size_t aspect;  // a row of strings::aspect_keys
  int value;
  // In the table's order of aspects, then by value.
  bool operator<(const AspectKey& other) const {
    return aspect != other.aspect ? aspect < other.aspect : value < other.value;
  }
};

class MissingKeys {
 public:
  // Counts texts written in place of key, which the string file lacks.
  void add(AspectKey key, std::size_t texts);
  // The same when file lacks key.
  void add_if_lacking(const strings::StringFile& file, AspectKey key, std::size_t texts);

  bool empty() const { return keys_.empty(); }
  std::size_t texts() const { return texts_; }
  // The keys, each once, in the table's order of aspects and then by value,
  // as culture prints and culture-check lists them: "ic3", "fe6".
  std::vector<std::string> keys() const;

 private:
  std::set<AspectKey> keys_;
  std::size_t texts_ = 0;
};

// The keys named before the rest are only counted.
inline constexpr std::size_t named_missing_keys = 5;

// What a text of the string file makes where it is written, for the count
// of the warning: a line, a JSON string, a roll table's result.
struct TextPlace {
  std::string_view one;    // "line"
  std::string_view many;   // "lines"
  std::string_view whole;  // "the document"
};

// "the string file has no entry for ic3, fe6 and we1, so 12 lines of the
// document hold the text for a missing key; culture-check "FILE" tells
// more", with string_file quoted as the other diagnostics quote it.  At
// most named_missing_keys keys are named, then "and N more".
std::string missing_keys_warning(const MissingKeys& missing, const TextPlace& place,
                                 std::string_view string_file);

// Why a string file that yields lines but no entry is refused: every text
// of every culture would be the not-found fallback.
inline constexpr char no_entry_reason[] =
    "holds no entry (no line of the form :KEY:TEXT), so every text would be missing";

// "the string file holds no entry (...); nothing written; culture-check
// "FILE" tells more".
std::string no_entry_error(std::string_view string_file);

}  // namespace documents

#endif  // CULTURE_DOCUMENTS_MISSING_KEYS_H_
