#include "documents/file_names.h"

#include "engine/ascii_case.h"

namespace documents {
namespace {

bool is_name_character(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

std::string file_name_words(std::string_view text, std::size_t max_bytes) {
  std::string words;
  bool gap = false;
  for (char c : text) {
    if (!is_name_character(c)) {
      gap = !words.empty();
      continue;
    }
    if (gap) words += '-';
    gap = false;
    words += engine::ascii_lower(c);
  }
  if (words.size() <= max_bytes) return words;
  // A word cut short would read as another word.
  std::size_t cut = words.rfind('-', max_bytes);
  return words.substr(0, cut == std::string::npos ? max_bytes : cut);
}

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): a folder, a name in it, the separators
std::string name_in_folder(std::string_view folder, std::string_view name,
                           std::string_view separators) {
  std::string joined(folder);
  if (!joined.empty() && separators.find(joined.back()) == std::string_view::npos) joined += '/';
  joined += name;
  return joined;
}

}  // namespace documents
