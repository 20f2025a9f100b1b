// FNV-1a, the hash of bytes that a world's seed, a notes file's digest,
// the memo of the key index and the list's digests of lines all use: its
// values are fixed by its definition, the same on every system.
#ifndef CULTURE_ENGINE_FNV1A_H_
#define CULTURE_ENGINE_FNV1A_H_

#include <cstdint>
#include <string_view>

namespace engine {

inline constexpr std::uint32_t fnv1a_basis = 0x811c9dc5u;
inline constexpr std::uint32_t fnv1a_prime = 0x01000193u;
inline constexpr std::uint64_t fnv1a64_basis = 0xcbf29ce484222325u;
inline constexpr std::uint64_t fnv1a64_prime = 0x100000001b3u;

// The 32-bit hash after one more byte, for a caller that walks the bytes
// itself.
constexpr std::uint32_t fnv1a_step(std::uint32_t hash, char byte) {
  return (hash ^ static_cast<unsigned char>(byte)) * fnv1a_prime;
}

// The 32-bit hash of bytes, continuing from hash.
constexpr std::uint32_t fnv1a(std::string_view bytes, std::uint32_t hash = fnv1a_basis) {
  for (char byte : bytes) hash = fnv1a_step(hash, byte);
  return hash;
}

// The 64-bit hash of bytes.
constexpr std::uint64_t fnv1a64(std::string_view bytes) {
  std::uint64_t hash = fnv1a64_basis;
  for (char byte : bytes) hash = (hash ^ static_cast<unsigned char>(byte)) * fnv1a64_prime;
  return hash;
}

}  // namespace engine

#endif  // CULTURE_ENGINE_FNV1A_H_
