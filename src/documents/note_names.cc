#include "documents/note_names.h"

#include <algorithm>
#include <cstring>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "documents/document.h"
#include "documents/name_fold.h"
#include "engine/shown.h"
#include "engine/utf8.h"

namespace documents {
namespace {

// Long enough for any name of a map, short enough for every file system
// once a number and the extension are added.
constexpr std::size_t longest_stem = 120;

bool refused_in_name(char c) {
  auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7f || std::strchr("/\\:*?\"<>|#^[]", c) != nullptr;
}

// A name that begins with a dot is hidden on POSIX systems, and the new
// files of a replacement begin with one: such dots are written as "_".
void make_visible(std::string& stem) {
  for (char& c : stem) {
    if (c != '.') break;
    c = '_';
  }
}

// CON, PRN, AUX, NUL, COM1 to COM9 and LPT1 to LPT9, with any extension.
bool is_reserved_on_windows(std::string_view stem) {
  std::string base = folded_name(stem.substr(0, stem.find('.')));
  while (!base.empty() && base.back() == ' ') base.pop_back();
  if (base == "con" || base == "prn" || base == "aux" || base == "nul") return true;
  return base.size() == 4 && (base.starts_with("com") || base.starts_with("lpt")) &&
         base[3] >= '1' && base[3] <= '9';
}

// The world's name, as every format calls it, and what tells it apart in
// brackets: a named world's place, else its profile.  A world named by
// its place needs nothing more.
std::string base_stem(const World& world) {
  std::string stem = world_display_name(world);
  if (world.name.empty() && !stem.empty()) return stem;
  const std::string place = world_place(world);
  if (!stem.empty()) stem += ' ';
  return stem + "(" + (place.empty() ? std::string(world.profile) : place) + ")";
}

}  // namespace

std::string note_name_text(std::string_view text, std::size_t max_bytes) {
  std::string name;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t length = engine::utf8_sequence_length(text, at);
    if (length == 0) length = 1;
    if (name.size() + length > max_bytes) break;
    if ((length == 1 && refused_in_name(text[at])) ||
        (length > 1 && engine::is_hidden_mover(engine::utf8_character(text.substr(at, length)))))
      name += '-';
    else
      name.append(text.substr(at, length));
    at += length;
  }
  while (!name.empty() && (name.back() == ' ' || name.back() == '.')) name.pop_back();
  return name;
}

namespace {

// The stem before any number: the same for the same world, whatever the
// other worlds are.
std::string plain_stem(const World& world) {
  std::string stem = note_name_text(base_stem(world), longest_stem);
  make_visible(stem);
  if (stem.empty() || is_reserved_on_windows(stem)) stem += '_';
  return stem;
}

std::uint64_t numbered(Digest digest, std::size_t number) {
  if (number > 1) digest.add(" " + std::to_string(number));
  return digest.value();
}

}  // namespace

void NoteNames::add(const World& world, std::size_t number) {
  Digest folded;
  folded.add(folded_name(plain_stem(world)));
  added_.push_back({world.list, world.line, number, folded});
}

// Each world in the order of identities takes the lowest number whose
// stem no earlier one has taken.  Stems are compared by their digests: two
// that differ but share one only number one more repeat.
void NoteNames::number_repeats() {
  std::sort(added_.begin(), added_.end(), [](const Identity& a, const Identity& b) {
    return std::tie(a.list, a.line, a.number) < std::tie(b.list, b.line, b.number);
  });
  Digest index;
  index.add(index_note_stem);
  std::unordered_set<std::uint64_t> taken{index.value()};
  // The lowest number not yet known to be taken, for each stem: numbers
  // once taken stay taken, so a stem's many repeats cost no rescans.
  std::unordered_map<std::uint64_t, std::size_t> next_try;
  for (const Identity& identity : added_) {
    std::size_t& n = next_try.try_emplace(identity.folded.value(), 1).first->second;
    while (!taken.insert(numbered(identity.folded, n)).second) ++n;
    if (identity.number > repeat_.size()) repeat_.resize(identity.number);
    repeat_[identity.number - 1] = n;
  }
  added_ = {};
  numbered_ = true;
}

std::string NoteNames::earlier_stem_of(const World& world, std::size_t number) {
  const std::string place = world_place(world);
  if (!world.name.empty() || place.empty() || stem_of(world, number) != plain_stem(world))
    return {};
  std::string stem = note_name_text(place + " (" + std::string(world.profile) + ")", longest_stem);
  make_visible(stem);
  return stem;
}

std::string NoteNames::stem_of(const World& world, std::size_t number) {
  if (!numbered_) number_repeats();
  std::string stem = plain_stem(world);
  std::size_t n = number - 1 < repeat_.size() ? repeat_[number - 1] : 0;
  if (n > 1) stem += " " + std::to_string(n);
  return stem;
}

}  // namespace documents
