// A folder of a test's own, for the tests in process and those that start
// processes alike.
#ifndef CULTURE_TESTS_TEMP_DIR_H_
#define CULTURE_TESTS_TEMP_DIR_H_

#include <cstddef>
#include <string>

namespace test_support {

// A fresh folder under the system's temporary folder, removed with all it
// holds when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  void write(const std::string& name, const std::string& bytes) const;
  // A large file written a piece at a time: the piece, so many times.
  void write_repeated(const std::string& name, const std::string& piece, std::size_t times) const;
  // The whole file, or "<missing>" when it cannot be read.
  std::string read(const std::string& name) const;

 private:
  std::string path_;
};

}  // namespace test_support

#endif  // CULTURE_TESTS_TEMP_DIR_H_
