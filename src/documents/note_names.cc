/*
 * Builds a file name stem for each world. A raw stem is put together from the world's name, place
 * and profile, passed through note_name_text to replace refused characters and limit its bytes,
 * and then numbered if an earlier call took it. The taken stems live in the NoteNames object, so
 * one object has to serve a whole run, and the order of calls decides who gets a number.
 */
#include "documents/note_names.h"

#include <cstring>

#include "engine/utf8.h"

namespace worlds {
namespace {

// Long enough for any name of a map, short enough for every file system
// once a number and the extension are added.
constexpr std::size_t longest_stem = 120;

bool refused_in_name(char c) {
  auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7f || std::strchr("/\\:*?\"<>|#^[]", c) != nullptr;
}

char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string folded(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = ascii_lower(c);
  return lower;
}

// CON, PRN, AUX, NUL, COM1 to COM9 and LPT1 to LPT9, with any extension.
bool is_reserved_on_windows(std::string_view stem) {
  std::string base = folded(stem.substr(0, stem.find('.')));
  while (!base.empty() && base.back() == ' ') base.pop_back();
  if (base == "con" || base == "prn" || base == "aux" || base == "nul") return true;
  return base.size() == 4 && (base.starts_with("com") || base.starts_with("lpt")) &&
         base[3] >= '1' && base[3] <= '9';
}

std::string base_stem(const World& world) {
  std::string place(world.region);
  if (!place.empty() && !world.location.empty()) place += ' ';
  place.append(world.location);
  std::string stem(world.name.empty() ? place : std::string(world.name));
  // The brackets hold what the stem does not already say: with no name the place moves to the
  // front, as in "0103 (X000000-0)".
  std::string_view bracketed = world.name.empty() || place.empty() ? world.profile : place;
  if (!stem.empty()) stem += ' ';
  return stem + "(" + std::string(bracketed) + ")";
}

}  // namespace

std::string note_name_text(std::string_view text, std::size_t max_bytes) {
  std::string name;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t length = engine::utf8_sequence_length(text, at);
    // Without this a byte that begins no sequence would not be passed and the loop would not end.
    if (length == 0) length = 1;
    if (name.size() + length > max_bytes) break;
    if (length == 1 && refused_in_name(text[at]))
      name += '-';
    else
      name.append(text.substr(at, length));
    at += length;
  }
  while (!name.empty() && (name.back() == ' ' || name.back() == '.')) name.pop_back();
  return name;
}

std::string NoteNames::stem_of(const World& world) {
  std::string stem = note_name_text(base_stem(world), longest_stem);
  if (stem.empty() || is_reserved_on_windows(stem)) stem += '_';
  std::string unique = stem;
  // Only the folded form is stored and compared, while the caller gets the original case: "twin
  // (0102)" after "Twin (0102)" becomes "twin (0102) 2".
  for (int n = 2; !taken_.insert(folded(unique)).second; ++n)
    unique = stem + " " + std::to_string(n);
  return unique;
}

}  // namespace worlds
