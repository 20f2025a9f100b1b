// The case of ASCII letters, as <cctype> changes it but for the bytes of
// any locale; every other byte stays as it is.
#ifndef CULTURE_ENGINE_ASCII_CASE_H_
#define CULTURE_ENGINE_ASCII_CASE_H_

namespace engine {

constexpr char ascii_lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char ascii_upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace engine

#endif  // CULTURE_ENGINE_ASCII_CASE_H_
