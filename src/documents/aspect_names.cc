#include "documents/aspect_names.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "documents/document.h"
#include "engine/blanks.h"
#include "strings/entries.h"
#include "strings/keys.h"

namespace documents {
namespace {

// Longer than any name a heading would carry, short enough that a sentence
// with a colon in it is not taken for one.
constexpr std::size_t longest_name = 32;

bool usable_name(std::string_view name) {
  if (name.empty() || name.size() > longest_name) return false;
  if (engine::is_blank(name.front()) || engine::is_blank(name.back())) return false;
  return std::none_of(name.begin(), name.end(),
                      [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

// "Contact" of "Contact: Sealed away."; empty when the text has no label.
std::string_view label_of(std::string_view text) {
  std::string_view label = split_label(text.substr(0, text.find('\n'))).label;
  return usable_name(label) ? label : std::string_view();
}

// The value of an aspect key such as ic7 for code ic, or -1 when key is
// not one of the aspect's.
int value_of_key(std::string_view key, const strings::AspectKeys& aspect) {
  if (!key.starts_with(aspect.code)) return -1;
  std::string_view digits = key.substr(2);
  if (digits.empty() || digits.size() > 2 || digits.front() == '0') return -1;
  int value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value >= aspect.lowest() && value <= aspect.highest() ? value : -1;
}

// The label that most of the aspect's keys begin their first text with;
// ties go to the lowest value's.
std::string label_of_most_keys(const strings::StringFile& file, const strings::AspectKeys& aspect) {
  std::vector<std::string_view> first_labels(static_cast<std::size_t>(aspect.highest()) + 1);
  std::vector<bool> seen(first_labels.size());
  for (std::size_t i = 0; i < file.entry_count(); ++i) {
    const strings::Entry& entry = file.entry_at(i);
    int value = value_of_key(entry.key, aspect);
    if (value < 0 || seen[static_cast<std::size_t>(value)]) continue;
    seen[static_cast<std::size_t>(value)] = true;
    first_labels[static_cast<std::size_t>(value)] = label_of(entry.text);
  }
  std::string_view most;
  std::ptrdiff_t most_count = 0;
  for (std::string_view label : first_labels) {
    if (label.empty()) continue;
    std::ptrdiff_t count = std::count(first_labels.begin(), first_labels.end(), label);
    if (count > most_count) {
      most = label;
      most_count = count;
    }
  }
  return std::string(most);
}

// A help topic's key is two characters; its line "ic    Contact  2d6 ..."
// names the aspect ic.
std::string help_name(const strings::StringFile& file, std::string_view code) {
  for (std::size_t i = 0; i < file.entry_count(); ++i) {
    const strings::Entry& entry = file.entry_at(i);
    std::string_view key = entry.key;
    std::string_view text = entry.text;
    if (key.size() != 2 || !text.starts_with(code)) continue;
    std::size_t start = code.size();
    if (start >= text.size() || !engine::is_blank(text[start])) continue;
    start = text.find_first_not_of(" \t", start);
    if (start == std::string_view::npos) continue;
    // The name ends at a tab or at two blanks, where the table's next
    // column begins.
    std::size_t end = start;
    while (end < text.size() && text[end] != '\t' && !text.substr(end).starts_with("  ")) ++end;
    std::string_view name = text.substr(start, end - start);
    if (usable_name(name)) return std::string(name);
  }
  return {};
}

}  // namespace

std::string aspect_name(const strings::StringFile& file, std::size_t index) {
  const strings::AspectKeys& aspect = strings::aspect_keys[index];
  std::string name = label_of_most_keys(file, aspect);
  if (name.empty()) name = help_name(file, aspect.code);
  if (name.empty()) name = aspect.code;
  return name;
}

}  // namespace documents
