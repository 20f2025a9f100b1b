#include "engine/wide_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

using namespace std::string_literals;

constexpr WideSample first_unit{.utf32_units = 1, .utf16_units = 1, .fewest_units = 1};
constexpr WideSample long_sample{.utf32_units = 3, .utf16_units = 4, .fewest_units = 2};

// The marks, the zeros of either order, the share of units that must hold
// them, and the limits of the sample.
TEST(WideEncoding, MarksZerosAndTheSample) {
  struct Case {
    std::string bytes;
    WideSample sample;
    std::string encoding;
  };
  const Case cases[] = {
      {"\xff\xfe\0\0"s, first_unit, "UTF-32 (little-endian, with a byte-order mark)"},
      {"\0\0\xfe\xff"s, first_unit, "UTF-32 (big-endian, with a byte-order mark)"},
      {"\xff\xfe"s, long_sample, "UTF-16 (little-endian, with a byte-order mark)"},
      {"\xfe\xff\0N"s, first_unit, "UTF-16 (big-endian, with a byte-order mark)"},
      {"N\0\0\0"s, first_unit, "UTF-32 (little-endian)"},
      {"\0\0\0N"s, first_unit, "UTF-32 (big-endian)"},
      {"N\0"s, first_unit, "UTF-16 (little-endian)"},
      {"\0Nab"s, first_unit, "UTF-16 (big-endian)"},
      {"\0\0\0\0"s, first_unit, ""},
      {"N"s, first_unit, ""},
      {""s, first_unit, ""},
      // One unit is too few for the longer sample.
      {"N\0"s, long_sample, ""},
      // Three pairs in four hold their zero on the same side, then two in
      // four; and pairs beyond the sample count for nothing.
      {"N\0a\0b\0cd"s, long_sample, "UTF-16 (little-endian)"},
      {"N\0a\0bcde"s, long_sample, ""},
      {"abcdN\0a\0b\0c\0d\0e\0"s, long_sample, ""},
      {"\0\0\0N\0\0\0a\0\0\0b"s, long_sample, "UTF-32 (big-endian)"},
      {"\xef\xbb\xbfN"s, long_sample, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(wide_encoding(c.bytes, c.sample), c.encoding) << testing::PrintToString(c.bytes);
}

}  // namespace
}  // namespace engine
