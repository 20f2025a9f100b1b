/*
 * Names the wide encoding of a text, first from its byte-order mark and, failing that, from where
 * zero bytes fall in its first units. unmarked_order judges one unit size at a time, and
 * wide_encoding asks it about four bytes before two.
 */
#include "engine/wide_encoding.h"

#include <algorithm>

namespace engine {
namespace {

// "little-endian" or "big-endian" for the first units of unit bytes that
// the sample takes, when three in four of them hold ASCII's zeros on the
// same side.
std::string unmarked_order(std::string_view bytes, std::size_t unit, const WideSample& sample) {
  const std::size_t most_units = unit == 4 ? sample.utf32_units : sample.utf16_units;
  const std::size_t units = std::min(bytes.size() / unit, most_units);
  // Zero units must stop here even if fewest_units is 0, or 0 >= 0 below would report
  // little-endian.
  if (units == 0 || units < sample.fewest_units) return {};
  std::size_t low_first = 0;
  std::size_t high_first = 0;
  for (std::size_t i = 0; i < units; ++i) {
    std::string_view at = bytes.substr(i * unit, unit);
    // For units of two this range is empty, and all_of is then true.
    bool inner_zeros = std::all_of(at.begin() + 1, at.end() - 1, [](char c) { return c == '\0'; });
    if (!inner_zeros) continue;
    if (at.front() != '\0' && at.back() == '\0') ++low_first;
    if (at.front() == '\0' && at.back() != '\0') ++high_first;
  }
  // Five units need four: 16 >= 15, while three give only 12.
  if (low_first * 4 >= units * 3) return "little-endian";
  if (high_first * 4 >= units * 3) return "big-endian";
  return {};
}

}  // namespace

std::string wide_encoding(std::string_view bytes, const WideSample& sample) {
  using namespace std::string_view_literals;
  const std::string marked = ", with a byte-order mark)";
  // This mark begins with the UTF-16 little-endian one, so it is tried first; the sv suffix keeps
  // the nulls in the literal.
  if (bytes.starts_with("\xff\xfe\0\0"sv)) return "UTF-32 (little-endian" + marked;
  if (bytes.starts_with("\0\0\xfe\xff"sv)) return "UTF-32 (big-endian" + marked;
  if (bytes.starts_with("\xff\xfe")) return "UTF-16 (little-endian" + marked;
  if (bytes.starts_with("\xfe\xff")) return "UTF-16 (big-endian" + marked;
  std::string order = unmarked_order(bytes, 4, sample);
  if (!order.empty()) return "UTF-32 (" + order + ")";
  order = unmarked_order(bytes, 2, sample);
  if (!order.empty()) return "UTF-16 (" + order + ")";
  return {};
}

}  // namespace engine
