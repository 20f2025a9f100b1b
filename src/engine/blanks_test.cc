#include "engine/blanks.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// Every byte value, against the bytes each kind holds.
TEST(Blanks, EachKindHoldsExactlyItsBytes) {
  const std::string blanks = " \t";
  const std::string spaces = " \t\n\v\f\r";
  for (int value = 0; value < 256; ++value) {
    const char c = static_cast<char>(value);
    EXPECT_EQ(is_blank(c), blanks.find(c) != std::string::npos) << value;
    EXPECT_EQ(is_space(c), spaces.find(c) != std::string::npos) << value;
  }
}

}  // namespace
}  // namespace engine
