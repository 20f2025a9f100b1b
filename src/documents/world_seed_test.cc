#include "documents/world_seed.h"

#include <gtest/gtest.h>

#include "engine/fnv1a.h"

namespace documents {
namespace {

// The published test values of 32-bit FNV-1a.
TEST(WorldSeed, FnvOneA) {
  EXPECT_EQ(engine::fnv1a(""), 0x811c9dc5u);
  EXPECT_EQ(engine::fnv1a("a"), 0xe40c292cu);
  EXPECT_EQ(engine::fnv1a("foobar"), 0xbf9cf968u);
  EXPECT_EQ(engine::fnv1a("bar", engine::fnv1a("foo")), engine::fnv1a("foobar"));
}

// Worked by hand from the bytes "4242", 0x1F, "0101", 0x1F, "Ferré": FNV-1a
// gives 0x1774E766, and 0x1774 XOR 0xE766 is 0xF012.
TEST(WorldSeed, HashOfSeedLocationAndName) {
  struct Case {
    std::uint16_t base;
    const char* location;
    const char* name;
    std::uint16_t seed;
  };
  for (const Case& c : {Case{4242, "0101", "Ferr\xc3\xa9", 0xf012},
                        Case{0, "", "Ferr\xc3\xa9", 18055}, Case{65535, "0101", "", 45368},
                        Case{0, "0101", "Twin", 19857}, Case{0, "0102", "Twin", 4264}})
    EXPECT_EQ(world_seed(c.base, {c.location, c.name}), c.seed) << c.location << " " << c.name;
}

// The separators keep a location's end from sliding into the name.
TEST(WorldSeed, FieldsDoNotRunTogether) {
  EXPECT_NE(world_seed(0, {"01", "01x"}), world_seed(0, {"0101", "x"}));
  EXPECT_NE(world_seed(1, {"", "x"}), world_seed(0, {"", "x"}));
}

}  // namespace
}  // namespace documents
