/*
 * Builds a comparison form of a name in one pass. ASCII capitals are lowered directly; longer
 * sequences are decoded and go through append_folded, which tries Hangul arithmetic, the dropped
 * marks, then the two fold tables. Table results are not folded again, so entries must already be
 * fully folded for a fold to be stable.
 */
#include "documents/name_fold.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "engine/utf8.h"

namespace documents {
namespace {

struct MarkRange {
  char32_t first;
  char32_t last;
};
struct SingleFold {
  char32_t from;
  char32_t to;
};
struct MultipleFold {
  char32_t from;
  char32_t to[3];
};

#include "documents/name_fold_table.inc"

bool is_dropped_mark(char32_t c) {
  // Finds the first range starting after c, so only the one before it can hold c; the ranges must
  // be sorted and disjoint.
  const auto* range = std::upper_bound(std::begin(dropped_marks), std::end(dropped_marks), c,
                                       [](char32_t v, const MarkRange& r) { return v < r.first; });
  return range != std::begin(dropped_marks) && c <= std::prev(range)->last;
}

// A Hangul syllable is its leading consonant, its vowel and its trailing
// consonant, if any, as NFD writes it.
constexpr char32_t hangul_first = 0xac00;
constexpr char32_t hangul_last = 0xd7a3;

void append_hangul_jamo(std::string& out, char32_t syllable) {
  constexpr char32_t vowels = 21;
  constexpr char32_t trailing = 28;
  // For U+D55C the index is 10588: 10588 / 588 = 18 gives U+1112, remainder 4 / 28 = 0 gives
  // U+1161, and 10588 % 28 = 4 gives U+11AB.
  const char32_t index = syllable - hangul_first;
  engine::append_utf8(out, 0x1100 + index / (vowels * trailing));
  engine::append_utf8(out, 0x1161 + (index % (vowels * trailing)) / trailing);
  if (index % trailing != 0) engine::append_utf8(out, 0x11a7 + index % trailing);
}

template <typename Fold, std::size_t size>
const Fold* fold_of(const Fold (&table)[size], char32_t c) {
  // The binary search needs the table sorted by from.
  const Fold* found = std::lower_bound(std::begin(table), std::end(table), c,
                                       [](const Fold& f, char32_t v) { return f.from < v; });
  return found != std::end(table) && found->from == c ? found : nullptr;
}

void append_folded(std::string& out, char32_t c) {
  if (c >= hangul_first && c <= hangul_last) return append_hangul_jamo(out, c);
  if (is_dropped_mark(c)) return;
  if (const SingleFold* single = fold_of(single_folds, c))
    return engine::append_utf8(out, single->to);
  if (const MultipleFold* multiple = fold_of(multiple_folds, c)) {
    // Zeros pad folds shorter than three characters.
    for (char32_t part : multiple->to)
      if (part != 0) engine::append_utf8(out, part);
    return;
  }
  engine::append_utf8(out, c);
}

}  // namespace

std::string folded_name(std::string_view text) {
  std::string folded;
  folded.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const char byte = text[at];
    if (byte >= 'A' && byte <= 'Z') {
      folded += static_cast<char>(byte - 'A' + 'a');
      ++at;
      continue;
    }
    std::size_t length = engine::utf8_sequence_length(text, at);
    // Stepping one byte even for length 0 keeps the loop advancing.
    if (length <= 1) {
      folded += byte;
      ++at;
      continue;
    }
    append_folded(folded, engine::utf8_character(text.substr(at, length)));
    at += length;
  }
  return folded;
}

}  // namespace documents
