#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "console/native_platform.h"
#include "console/posix_writes.h"
#include "test_support.h"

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
    platform_ = std::make_unique<NativePlatform>();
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
    OpenedInput opened = platform_->open_input(name.c_str());
    if (!opened) return opened.error();
    std::unique_ptr<InputFile>& file = *opened;
    char bytes[16];
    file->read(bytes, sizeof bytes);
    file->close();
    return file->failure_reason();
  }

  int saved_input_;
  std::unique_ptr<NativePlatform> platform_;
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

// A folder, by its name or through a link, is one; a file, a link to a
// file, a dangling link and a missing name are not.
TEST_F(PosixFiles, FoldersAreToldFromFiles) {
  std::filesystem::create_directory_symlink(folder_, path("to-folder"));
  std::filesystem::create_symlink(path("culture.str"), path("to-file"));
  std::filesystem::create_symlink(path("missing.str"), path("dangling"));
  struct Case {
    std::string name;
    bool folder;
  };
  const Case cases[] = {
      {folder_.string(), true},
      {path("to-folder"), true},
      {path("culture.str"), false},
      {path("to-file"), false},
      {path("dangling"), false},
      {path("missing.str"), false},
      {"", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform_->is_directory(c.name.c_str()), c.folder) << c.name;
}

// Lists read from anything readable: any file but a folder opens, and a
// copy is read back as written and has no name in its folder.
TEST_F(PosixFiles, ReadableFilesAndCopies) {
  EXPECT_TRUE(platform_->open_readable("/dev/null").ok());
  EXPECT_TRUE(platform_->open_readable(path("culture.str").c_str()).ok());
  OpenedInput folder = platform_->open_readable(folder_.c_str());
  ASSERT_FALSE(folder.ok());
  EXPECT_EQ(folder.error(), std::strerror(EISDIR));

  std::filesystem::create_directories(folder_ / "tmp");
  const char* saved = std::getenv("TMPDIR");
  std::string saved_value = saved ? saved : "";
  setenv("TMPDIR", path("tmp").c_str(), 1);
  std::unique_ptr<SpoolFile> copy = platform_->create_spool().value_or(nullptr);
  if (saved)
    setenv("TMPDIR", saved_value.c_str(), 1);
  else
    unsetenv("TMPDIR");
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(std::filesystem::is_empty(folder_ / "tmp"));
  const std::string bytes(100000, 'x');
  EXPECT_EQ(test_support::spooled_back(*copy, bytes), bytes);
}

// An empty view, null pointer and all, writes nothing to a report file and
// fails nothing.
// A pipe whose reader has gone is told from the other failures, which
// culture counts against its run; the platform has SIGPIPE ignored.
TEST_F(PosixFiles, ReaderGoneIsToldFromOtherWriteFailures) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  ::close(ends[0]);
  DescriptorSink pipe_sink(ends[1], false);
  pipe_sink.write("x\r\n", 3);
  pipe_sink.flush();
  EXPECT_TRUE(pipe_sink.failed());
  EXPECT_TRUE(pipe_sink.reader_gone());
  pipe_sink.close();

  std::unique_ptr<OutputFile> file =
      platform_->create_output(path("out").c_str(), {}).value_or(nullptr);
  ASSERT_NE(file, nullptr);
  file->write("x\r\n", 3);
  EXPECT_TRUE(file->finish());
  EXPECT_FALSE(file->reader_gone());

  int full = ::open("/dev/full", O_WRONLY);
  if (full < 0) GTEST_SKIP() << "no /dev/full";
  DescriptorSink full_sink(full, false);
  full_sink.write("x\r\n", 3);
  full_sink.flush();
  EXPECT_TRUE(full_sink.failed());
  EXPECT_FALSE(full_sink.reader_gone());
  EXPECT_EQ(full_sink.failure_reason(), "No space left on device");
  full_sink.close();
}

TEST_F(PosixFiles, EmptyViewWritesNothing) {
  const std::string name = path("report.txt");
  std::unique_ptr<OutputFile> file = platform_->create_output(name.c_str(), {}).value_or(nullptr);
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
