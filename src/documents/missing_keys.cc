/*
 * Collects the keys that a string file lacks, with the number of fallback texts written for them,
 * and words the warning and the refusal that report them. add_if_lacking asks lacks_key and passes
 * what is missing to add; missing_keys_warning later reads the sorted keys and the total back.
 */
#include "documents/missing_keys.h"

#include <cstring>

#include "engine/shown.h"
#include "strings/keys.h"

namespace documents {
namespace {

// Enough for any installed path, as the load failures show it.
constexpr std::size_t shown_name_bytes = 300;

// key.aspect must be a valid row of the table; it is not checked here.
std::string key_of(AspectKey key) {
  return strings::aspect_keys[key.aspect].code + std::to_string(key.value);
}

// "a", "a and b", "a, b and c", or the first few and "and N more keys".
std::string named_keys(const std::vector<std::string>& keys) {
  const std::size_t named = keys.size() > named_missing_keys ? named_missing_keys : keys.size();
  std::string words;
  for (std::size_t i = 0; i < named; ++i) {
    // The test is against all keys, not the named ones, so a shortened list keeps its commas and
    // leaves the "and" to the count: six keys give five names and "and 1 more key".
    if (i > 0) words += i + 1 == keys.size() ? " and " : ", ";
    words += keys[i];
  }
  const std::size_t rest = keys.size() - named;
  if (rest > 0) words += " and " + std::to_string(rest) + (rest == 1 ? " more key" : " more keys");
  return words;
}

std::string pointer_to_check(std::string_view string_file) {
  return "culture-check " + engine::quoted(string_file, shown_name_bytes) + " tells more";
}

}  // namespace

bool lacks_key(const strings::StringFile& file, const char* key) {
  bool found = false;
  // The fallback's own entries answer too; only one under key itself counts.
  file.look_up(
      key, [&](std::size_t i) { found = found || std::strcmp(file.entry_at(i).key, key) == 0; },
      [](const char*) {});
  return !found;
}

std::size_t fallback_text_count(const strings::StringFile& file) {
  std::size_t texts = 0;
  file.visit_texts(strings::not_found_key.key, [&texts](const char*) { ++texts; });
  return texts;
}

// The set drops a repeated key, but its texts still count: fe6 added twice with 2 texts is one key
// and 4 texts.
void MissingKeys::add(AspectKey key, std::size_t texts) {
  keys_.insert(key);
  texts_ += texts;
}

void MissingKeys::add_if_lacking(const strings::StringFile& file, AspectKey key,
                                 std::size_t texts) {
  if (lacks_key(file, key_of(key).c_str())) add(key, texts);
}

std::vector<std::string> MissingKeys::keys() const {
  std::vector<std::string> keys;
  // Values were compared as numbers, so ic2 comes before ic12.
  for (AspectKey key : keys_) keys.push_back(key_of(key));
  return keys;
}

// Needs at least one missing key, or the sentence names none. Singular and plural follow the
// number of texts, not of keys.
std::string missing_keys_warning(const MissingKeys& missing, const TextPlace& place,
                                 std::string_view string_file) {
  const std::size_t texts = missing.texts();
  return "the string file has no entry for " + named_keys(missing.keys()) + ", so " +
         std::to_string(texts) + " " + std::string(texts == 1 ? place.one : place.many) + " of " +
         std::string(place.whole) + (texts == 1 ? " holds" : " hold") +
         " the text for a missing key; " + pointer_to_check(string_file);
}

std::string no_entry_error(std::string_view string_file) {
  return "the string file " + std::string(no_entry_reason) + "; nothing written; " +
         pointer_to_check(string_file);
}

}  // namespace documents
