#include "console/posix_platform.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace console {
namespace {

// The platform with /dev/null as its standard input, so that it takes no
// terminal in charge when the tests are run from one.
class PosixFiles : public ::testing::Test {
 protected:
  PosixFiles() : saved_input_(dup(STDIN_FILENO)) {
    int null = ::open("/dev/null", O_RDONLY);
    dup2(null, STDIN_FILENO);
    ::close(null);
    platform_ = std::make_unique<PosixPlatform>();
    folder_ =
        std::filesystem::temp_directory_path() / ("culture-posix-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder_);
    std::ofstream(folder_ / "culture.str") << ":zz0:x\r\n";
  }
  ~PosixFiles() override {
    platform_.reset();
    dup2(saved_input_, STDIN_FILENO);
    ::close(saved_input_);
    std::filesystem::remove_all(folder_);
  }

  std::string path(const char* name) const { return (folder_ / name).string(); }

  // Opens the file and, when that works, reads it through; then tells why
  // that failed, if it did.
  std::string reason_after_reading(const std::string& name) {
    std::unique_ptr<InputFile> file = platform_->open_input(name.c_str());
    if (file) {
      char bytes[16];
      file->read(bytes, sizeof bytes);
      file->close();
    }
    return platform_->input_failure_reason();
  }

  int saved_input_;
  std::unique_ptr<PosixPlatform> platform_;
  std::filesystem::path folder_;
};

// Each open tells its own reason: a file read without fault after one
// that failed has none.
TEST_F(PosixFiles, FailureReasonIsTheLastOpensOwn) {
  struct Case {
    std::string name;
    std::string reason;
  };
  const Case cases[] = {
      {path("missing.str"), std::strerror(ENOENT)},
      {path("culture.str"), ""},
      {folder_.string(), std::strerror(EISDIR)},
      {"/dev/null", "not a regular file"},
      {path("culture.str"), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(reason_after_reading(c.name), c.reason) << c.name;
}

// An empty view, null pointer and all, writes nothing to a report file and
// fails nothing.
TEST_F(PosixFiles, EmptyViewWritesNothing) {
  const std::string name = path("report.txt");
  std::unique_ptr<OutputFile> file = platform_->create_output(name.c_str(), {});
  ASSERT_NE(file, nullptr);
  file->write(nullptr, 0);
  file->write("x", 1);
  file->write(nullptr, 0);
  EXPECT_TRUE(file->finish());
  std::ifstream in(name, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, "x");
}

}  // namespace
}  // namespace console
