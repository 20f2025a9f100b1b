/*
 * Makes a uniquely named folder, reads and writes files in it by bytes, and deletes the whole tree
 * when the object goes.
 */
#include "temp_dir.h"

#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

namespace test_support {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "culture-test-XXXXXX").string();
  // Without its folder a test would write wherever an empty path leads.
  if (mkdtemp(pattern.data()) == nullptr)
    throw std::system_error(errno, std::generic_category(), "no temporary folder " + pattern);
  // mkdtemp has replaced the X's in pattern in place, so this is the name of the folder it made.
  path_ = pattern;
}

TempDir::~TempDir() {
  // With an error code remove_all reports file system errors there instead of throwing, which in a
  // destructor would end the process.
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

void TempDir::write(const std::string& name, const std::string& bytes) const {
  std::ofstream(file(name), std::ios::binary) << bytes;
}

void TempDir::write_repeated(const std::string& name, const std::string& piece,
                             std::size_t times) const {
  std::ofstream out(file(name), std::ios::binary);
  for (std::size_t i = 0; i < times; ++i) out << piece;
}

std::string TempDir::read(const std::string& name) const {
  std::ifstream in(file(name), std::ios::binary);
  if (!in) return "<missing>";
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace test_support
