// Shared helpers for tests that run the program over an in-memory platform.
#ifndef CULTURE_TESTS_TEST_SUPPORT_H_
#define CULTURE_TESTS_TEST_SUPPORT_H_

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "support/memory_platform.h"

namespace test_support {

// Every LF of text written as CR LF, as the program writes it.
std::string crlf(std::string_view text);

// The lines joined into a string file, each ended by CR LF.
std::string string_file(std::initializer_list<std::string_view> lines);

// A string file whose prompts are short labels and in which every aspect
// key that a culture can produce has one entry whose text is the key
// itself, so that the screen shows which keys were looked up.
std::string key_echo_file();

// The shipped string file's bytes, as the source tree holds them.
std::string shipped_string_file();

// The worked examples: the aspect keys of the first culture after seed 1
// (as at program start) and after seed 0, with no die drawn before it.
extern const std::vector<std::string> keys_from_seed_one;
extern const std::vector<std::string> keys_from_seed_zero;
// After seed 1 with a rolled profile: its dice come first, and its tech
// level raises pm.
extern const std::vector<std::string> keys_after_rolled_profile;
// The second culture after seed 1 with a fixed profile: the first
// culture's dice come before it.
extern const std::vector<std::string> keys_of_second_from_seed_one;

// The name of each aspect in the shipped string file, in table order, as
// culture.str(5) lists them.
extern const std::vector<std::string> shipped_aspect_names;

// The start of the name of an aspect's roll tables: its place in the table,
// in two digits, and its code, such as "03-pm".
std::string table_file_stem(std::string_view code);

// The code of the last aspect in the table.
std::string last_aspect_code();

// Every aspect's code in table order, separator between them, as "ic sm".
std::string aspect_codes(std::string_view separator);

// What culture-check finds missing in a file without entries: each fixed
// key, the default help topic and each aspect, one finding each.
std::size_t missing_key_findings();

// Writes bytes to the spool and reads it again from its start: the bytes
// that came back, or which step failed.
std::string spooled_back(console::SpoolFile& spool, const std::string& bytes);

// A whole run over platform, for tests that do not derive from PlatformTest.
int run_in_process(console::MemoryPlatform& platform, const std::vector<std::string>& arguments);

// A fresh in-memory platform for each test, which it hands what it runs.
class PlatformTest : public ::testing::Test {
 protected:
  PlatformTest();
  ~PlatformTest() override;

  void set_string_file(std::string bytes);
  // A whole run with these arguments after the program name; returns the
  // exit status.
  int run(std::vector<std::string> arguments);

  console::MemoryPlatform platform;
};

}  // namespace test_support

#endif  // CULTURE_TESTS_TEST_SUPPORT_H_
