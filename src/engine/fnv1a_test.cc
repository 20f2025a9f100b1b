#include "engine/fnv1a.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The published test vectors of both widths, a hash continued from another,
// which a world's seed relies on, and a byte above 0x7F taken as unsigned,
// whatever the sign of char.
TEST(Fnv1a, MatchesTheDefinitionAtBothWidths) {
  EXPECT_EQ(fnv1a(""), 0x811c9dc5u);
  EXPECT_EQ(fnv1a("a"), 0xe40c292cu);
  EXPECT_EQ(fnv1a("foobar"), 0xbf9cf968u);
  EXPECT_EQ(fnv1a("bar", fnv1a("foo")), fnv1a("foobar"));
  EXPECT_EQ(fnv1a_step(fnv1a("fooba"), 'r'), fnv1a("foobar"));
  EXPECT_EQ(fnv1a("\xff"), (0x811c9dc5u ^ 0xffu) * 0x01000193u);
  EXPECT_EQ(fnv1a64(""), 0xcbf29ce484222325u);
  EXPECT_EQ(fnv1a64("a"), 0xaf63dc4c8601ec8cu);
  EXPECT_EQ(fnv1a64("foobar"), 0x85944171f73967e8u);
  EXPECT_EQ(fnv1a64("\xff"), (0xcbf29ce484222325u ^ 0xffu) * 0x100000001b3u);
}

}  // namespace
}  // namespace engine
