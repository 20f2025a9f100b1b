// SHA-256 (FIPS 180-4), for the hash of a style sheet that a document's
// Content-Security-Policy allows, which a browser checks byte for byte.
#ifndef CULTURE_DOCUMENTS_SHA256_H_
#define CULTURE_DOCUMENTS_SHA256_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace documents {

std::array<std::uint8_t, 32> sha256(std::string_view bytes);

// The digest in base64 with padding, as a policy's 'sha256-...' source
// holds it.
std::string sha256_base64(std::string_view bytes);

}  // namespace documents

#endif  // CULTURE_DOCUMENTS_SHA256_H_
