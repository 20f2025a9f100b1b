/*
 * Compares SHA-256 digests with known ones, in hex and in base64, for inputs chosen by how their
 * length fills 64-byte blocks. The hex is spelled out here from the raw bytes, so a failure in
 * base64 alone points to the encoding and not the hash.
 */
#include "documents/sha256.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace documents {
namespace {

std::string hex_of(std::string_view bytes) {
  std::string hex;
  for (std::uint8_t byte : sha256(bytes)) {
    // Room for two digits and the null that snprintf adds. The padded format keeps a leading zero,
    // so 32 bytes always give 64 digits.
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02x", byte);
    hex += digits;
  }
  return hex;
}

// The standard's examples, and lengths at either side of a second
// padding block.
TEST(Sha256, DigestsOfKnownInputs) {
  struct Case {
    std::string bytes;
    std::string hex;
    std::string base64;
  };
  // Padding adds at least 9 bytes, a marker and an 8-byte length: 55 + 9 = 64 fills one block, 56
  // spills into a second, and 119 + 9 = 128 fills two.
  const Case cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855",
       "47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU="},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad",
       "ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0="},
      {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318",
       "n0OQ+NMMLdkuyfCVtl4rmumwqSWlJY4kHJ8ekQ9zQxg="},
      {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a",
       "s1Q5pKxvCUi21vnjxq8PX1kM4g8b3nCQ73lwaG7Gc4o="},
      {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb",
       "/+BU/nrgy23GXDr5th1SCfQ5hR20PQulmXM33xVGaOs="},
      {std::string(119, 'a'), "31eba51c313a5c08226adf18d4a359cfdfd8d2e816b13f4af952f7ea6584dcfb",
       "MeulHDE6XAgiat8Y1KNZz9/Y0ugWsT9K+VL36mWE3Ps="},
      {std::string(200, 'a'), "c2a908d98f5df987ade41b5fce213067efbcc21ef2240212a41e54b5e7c28ae5",
       "wqkI2Y9d+Yet5BtfziEwZ++8wh7yJAISpB5UtefCiuU="},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(hex_of(c.bytes), c.hex) << c.bytes.size();
    EXPECT_EQ(sha256_base64(c.bytes), c.base64) << c.bytes.size();
  }
}

}  // namespace
}  // namespace documents
