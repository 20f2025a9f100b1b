/*
 * Runs the Windows platform against the real system: pipes stand in for the standard handles, and
 * real files are made in a folder under the temporary directory. The pipe tests swap a
 * process-wide handle, build a platform that picks it up at construction, and put the old handle
 * back afterwards. The file tests share a fixture whose platform does the work and whose folder
 * goes when the test ends. Handles and environment variables belong to the whole process, so these
 * tests must not run side by side in threads.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "console/native_platform.h"
#include "console/windows_files.h"
#include "test_support.h"

namespace console {
namespace {

// A pipe in place of one standard handle while a test runs.
class StandardPipe {
 public:
  // Must be constructed before the platform, which takes the standard handles as they are at its
  // own construction. The platform gets one end and the test keeps the other: the read end for
  // standard input, the write end for output.
  explicit StandardPipe(DWORD which) : which_(which), saved_(GetStdHandle(which)) {
    // Asks for a 64 KiB buffer. One thread plays both ends, so a write that did not fit would wait
    // for a reader that never comes.
    EXPECT_TRUE(CreatePipe(&read_, &write_, nullptr, 1 << 16));
    SetStdHandle(which, which == STD_INPUT_HANDLE ? read_ : write_);
  }
  ~StandardPipe() {
    // The saved handle goes back before the pipe closes, so the process is not left with a
    // standard handle that names a closed one.
    SetStdHandle(which_, saved_);
    close_write();
    CloseHandle(read_);
  }

  void put(const std::string& bytes) {
    DWORD done = 0;
    EXPECT_TRUE(WriteFile(write_, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr));
  }
  // Closing the write end is what lets a reader see the end of input. The null left behind makes a
  // second call, such as the destructor's, do nothing.
  void close_write() {
    if (write_ != nullptr) CloseHandle(write_);
    write_ = nullptr;
  }
  // What the pipe holds, without waiting for more.
  std::string take() {
    std::string bytes;
    DWORD available = 0;
    // ReadFile on an empty pipe would block while a writer is open, so only as many bytes are
    // asked for as the peek has counted. The peek fails once the pipe is broken and drained, which
    // also ends the loop.
    while (PeekNamedPipe(read_, nullptr, 0, nullptr, &available, nullptr) && available > 0) {
      std::string chunk(available, '\0');
      DWORD got = 0;
      if (!ReadFile(read_, chunk.data(), available, &got, nullptr)) break;
      bytes.append(chunk, 0, got);
    }
    return bytes;
  }

 private:
  DWORD which_;
  HANDLE saved_;
  HANDLE read_ = nullptr;
  HANDLE write_ = nullptr;
};

// Piped keys: one byte per key wait and per wait for Enter, then the end
// of input, which answers 0.
TEST(WindowsPlatform, PipedInputGivesOneBytePerWait) {
  StandardPipe input(STD_INPUT_HANDLE);
  input.put("y\nn\r\n");
  input.close_write();
  NativePlatform platform;
  EXPECT_EQ(platform.wait_for_key(), 'y');
  platform.wait_for_line();
  EXPECT_EQ(platform.wait_for_key(), 'n');
  EXPECT_EQ(platform.wait_for_key(), '\r');
  platform.wait_for_line();
  EXPECT_EQ(platform.wait_for_key(), 0);
  EXPECT_EQ(platform.wait_for_key(), 0);
}

// Not a console: the screen is written out when flushed, byte for byte,
// with no CR added before an LF.
TEST(WindowsPlatform, ScreenBytesGoOutUnchangedWhenFlushed) {
  StandardPipe output(STD_OUTPUT_HANDLE);
  NativePlatform platform;
  // The length is given because the text holds a zero byte, at which the plain constructor would
  // stop. The 0x1a is Ctrl-Z, which text-mode streams on Windows take as the end of a file.
  const std::string bytes("a\r\nb\nc\r\r\n\x1a\0d", 12);
  platform.screen().write(bytes.data(), bytes.size());
  // The bytes must still be held back here; only the flush sends them.
  EXPECT_EQ(output.take(), "");
  platform.screen().flush();
  EXPECT_EQ(output.take(), bytes);
}

// Covers three kinds of missing handle: null, INVALID_HANDLE_VALUE and a handle already closed.
// Each platform lives in a block of its own, so that it is gone before the handles change again.
TEST(WindowsPlatform, MissingStandardHandlesReadAsNothing) {
  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  SetStdHandle(STD_INPUT_HANDLE, nullptr);
  SetStdHandle(STD_OUTPUT_HANDLE, INVALID_HANDLE_VALUE);
  {
    NativePlatform platform;
    platform.screen().write("x\r\n", 3);
    platform.screen().flush();
    EXPECT_EQ(platform.wait_for_key(), 0);
    platform.wait_for_line();
    // culture's screen writes on to NUL, as to /dev/null on POSIX systems.
    EXPECT_FALSE(platform.screen().failed());
  }
  {
    // With the same missing output, a platform that reads no keys must report the failure, where
    // the one above writes on quietly.
    NativePlatform filter(Keyboard::none);
    filter.screen().write("x\r\n", 3);
    filter.screen().flush();
    EXPECT_TRUE(filter.screen().failed());
  }
  // A handle that was closed counts as missing.
  HANDLE read = nullptr;
  HANDLE write = nullptr;
  ASSERT_TRUE(CreatePipe(&read, &write, nullptr, 0));
  CloseHandle(read);
  CloseHandle(write);
  // This value is neither null nor INVALID_HANDLE_VALUE, so comparing it with those two cannot
  // show that it is unusable.
  SetStdHandle(STD_OUTPUT_HANDLE, write);
  {
    NativePlatform platform;
    platform.screen().write("x\r\n", 3);
    platform.screen().flush();
    EXPECT_FALSE(platform.screen().failed());
  }
  SetStdHandle(STD_INPUT_HANDLE, input);
  SetStdHandle(STD_OUTPUT_HANDLE, output);
}

// Gives each test a platform and an empty folder of its own. The process id in the folder's name
// keeps two test programs running at once apart: process 4321 uses culture-test-4321.
class WindowsFiles : public ::testing::Test {
 protected:
  WindowsFiles() {
    folder_ = std::filesystem::temp_directory_path() /
              ("culture-test-" + std::to_string(GetCurrentProcessId()));
    std::filesystem::create_directories(folder_);
  }
  ~WindowsFiles() override { std::filesystem::remove_all(folder_); }

  std::string path(const char* name) const { return (folder_ / name).string(); }

  // Finds the length by seeking to the end, then reads from the start. A failure comes back as a
  // text instead of stopping the test, so it shows up as a mismatch in the caller's comparison.
  std::string read_whole(const std::string& name) {
    std::unique_ptr<InputFile> file = platform_.open_input(name.c_str()).value_or(nullptr);
    if (!file || !file->seek_end()) return "(cannot read)";
    std::int64_t length = file->tell();
    std::string bytes(static_cast<std::size_t>(length), '\0');
    if (!file->seek_start() || file->read(bytes.data(), bytes.size()) != length || !file->close())
      return "(cannot read)";
    return bytes;
  }

  // The file closes when the pointer goes out of scope, so the bytes can be read back once this
  // returns. A failed ASSERT_NE leaves only this helper; the calling test runs on.
  void write_file(const std::string& name, const std::string& bytes) {
    std::unique_ptr<OutputFile> file = platform_.create_output(name.c_str(), {}).value_or(nullptr);
    ASSERT_NE(file, nullptr);
    file->write(bytes.data(), bytes.size());
  }

  NativePlatform platform_;
  std::filesystem::path folder_;
};

// A report file holds exactly the bytes written, and an existing one is
// emptied first.
TEST_F(WindowsFiles, CreatedFileHoldsTheBytesWritten) {
  std::string name = path("report.txt");
  // Far longer than the 13 bytes that follow, so anything left of the old content would show in
  // the comparison.
  write_file(name, std::string(100000, 'x'));
  const std::string bytes("line\r\n\nend\x1a\r\n", 13);
  write_file(name, bytes);
  EXPECT_EQ(read_whole(name), bytes);
}

// An empty view, null pointer and all, writes nothing and fails nothing.
// A pipe whose reader has gone is told from the other failures, which
// culture counts against its run.
TEST_F(WindowsFiles, ReaderGoneIsToldFromOtherWriteFailures) {
  HANDLE read = nullptr;
  HANDLE write = nullptr;
  ASSERT_TRUE(CreatePipe(&read, &write, nullptr, 0));
  CloseHandle(read);
  HandleSink pipe_sink(write, false);
  // The read end is already closed, so the write can't be delivered; the flush makes the sink try,
  // and so learn of it.
  pipe_sink.write("x\r\n", 3);
  pipe_sink.flush();
  EXPECT_TRUE(pipe_sink.failed());
  EXPECT_TRUE(pipe_sink.reader_gone());
  pipe_sink.close();

  write_file(path("out.txt"), "x");
  // A handle opened only for reading refuses writes, which gives a failure on a disk file that has
  // no reader to lose.
  HANDLE read_only = CreateFileW(std::filesystem::path(path("out.txt")).c_str(), GENERIC_READ,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(read_only, INVALID_HANDLE_VALUE);
  HandleSink file_sink(read_only, false);
  file_sink.write("x\r\n", 3);
  file_sink.flush();
  EXPECT_TRUE(file_sink.failed());
  EXPECT_FALSE(file_sink.reader_gone());
  file_sink.close();
}

TEST_F(WindowsFiles, EmptyViewWritesNothing) {
  std::string name = path("report.txt");
  std::unique_ptr<OutputFile> file = platform_.create_output(name.c_str(), {}).value_or(nullptr);
  ASSERT_NE(file, nullptr);
  // Null with length zero comes both before and after a real byte, so it must neither fail the
  // file nor disturb what is already written.
  file->write(nullptr, 0);
  file->write("x", 1);
  file->write(nullptr, 0);
  EXPECT_TRUE(file->finish());
  file.reset();
  EXPECT_EQ(read_whole(name), "x");
}

// CreateFileW with CREATE_ALWAYS and normal attributes is denied on an existing hidden file, so
// emptying one needs a way round that.
TEST_F(WindowsFiles, HiddenFileIsEmptied) {
  std::string name = path("hidden.txt");
  write_file(name, "old bytes");
  ASSERT_TRUE(SetFileAttributesA(name.c_str(), FILE_ATTRIBUTE_HIDDEN));
  write_file(name, "new");
  EXPECT_EQ(read_whole(name), "new");
}

TEST_F(WindowsFiles, OnlyOrdinaryFilesAreRead) {
  std::string file = path("culture.str");
  write_file(file, ":zz0:x\r\n");
  EXPECT_TRUE(platform_.open_input(file.c_str()).ok());
  // A folder, two devices, a missing file and an empty name must all be refused. NUL is refused
  // here though open_readable takes it below.
  for (const std::string& name : {folder_.string(), std::string("NUL"), std::string("CON"),
                                  path("missing.str"), std::string()})
    EXPECT_FALSE(platform_.open_input(name.c_str()).ok()) << name;
}

// Lists read from anything readable: any file but a folder opens, and a
// copy is read back as written.
TEST_F(WindowsFiles, ReadableFilesAndCopies) {
  std::string file = path("list.txt");
  write_file(file, "A788899-C Regina\r\n");
  EXPECT_TRUE(platform_.open_readable(file.c_str()).ok());
  EXPECT_TRUE(platform_.open_readable("NUL").ok());
  EXPECT_FALSE(platform_.open_readable(folder_.string().c_str()).ok());
  std::unique_ptr<SpoolFile> copy = platform_.create_spool().value_or(nullptr);
  ASSERT_NE(copy, nullptr);
  const std::string bytes(100000, 'x');
  EXPECT_EQ(test_support::spooled_back(*copy, bytes), bytes);
}

// The names fail for different causes: empty, a folder, a parent folder that does not exist, and a
// character that Windows forbids in names.
TEST_F(WindowsFiles, NamesThatCannotBeCreated) {
  for (const std::string& name :
       {std::string(), folder_.string(), path("missing\\report.txt"), path("a<b")}) {
    OpenedOutput created = platform_.create_output(name.c_str(), {});
    ASSERT_FALSE(created.ok()) << name;
    // The system says why, in words of its own.
    const OutputFailure& failure = created.error();
    // False here tells a refusal by the system from one made to protect the kept file.
    EXPECT_FALSE(failure.kept_file) << name;
    EXPECT_FALSE(failure.reason.empty()) << name;
  }
}

// The loaded string file is refused as a report file by any name that
// reaches it; it keeps its bytes.
TEST_F(WindowsFiles, TheKeptFileIsNotEmptied) {
  std::string name = path("culture.str");
  write_file(name, ":zz0:x\r\n");
  // The opened file is a temporary, closed at the end of this statement, so only the identity is
  // held while the names below are tried.
  FileIdentity keep = platform_.open_input(name.c_str()).value()->identity();
  ASSERT_TRUE(keep.known);
  // The names differ in case and in a ".\" step yet reach one file, so comparing them as text
  // would miss two of the three.
  for (const std::string& same : {name, path("CULTURE.STR"), path(".\\culture.str")}) {
    OpenedOutput created = platform_.create_output(same.c_str(), keep);
    ASSERT_FALSE(created.ok()) << same;
    EXPECT_TRUE(created.error().kept_file) << same;
  }
  EXPECT_EQ(read_whole(name), ":zz0:x\r\n");
  // Having a file to keep must not stop other names from being created.
  EXPECT_TRUE(platform_.create_output(path("other.str").c_str(), keep).ok());
}

TEST_F(WindowsFiles, NamesThatExist) {
  write_file(path("culture.str"), "");
  EXPECT_TRUE(platform_.name_exists(path("culture.str").c_str()));
  EXPECT_TRUE(platform_.name_exists(folder_.string().c_str()));
  EXPECT_FALSE(platform_.name_exists(path("missing.str").c_str()));
  EXPECT_FALSE(platform_.name_exists(""));
}

TEST_F(WindowsFiles, FoldersAreToldFromFiles) {
  write_file(path("culture.str"), "");
  EXPECT_TRUE(platform_.is_directory(folder_.string().c_str()));
  EXPECT_FALSE(platform_.is_directory(path("culture.str").c_str()));
  EXPECT_FALSE(platform_.is_directory(path("missing.str").c_str()));
  EXPECT_FALSE(platform_.is_directory(""));
}

// A file replaced whole keeps its attributes, a new name is made, NUL is
// written in place, and what cannot be replaced is refused.
TEST_F(WindowsFiles, ReplacementTakesTheNameAtCommit) {
  std::string name = path("out.txt");
  write_file(name, "old");
  ASSERT_TRUE(SetFileAttributesA(name.c_str(), FILE_ATTRIBUTE_HIDDEN));
  for (const std::string& target : {name, path("new.txt"), std::string("NUL")}) {
    Replacement replacement = platform_.begin_replacement(target.c_str());
    ASSERT_TRUE(replacement.ok()) << target;
    replacement.value()->output().write("new\r\n", 5);
    // Until the commit the new bytes sit in a temporary file beside the target, so a reader of the
    // name still sees the old ones.
    if (target == name) {
      EXPECT_EQ(read_whole(name), "old");
    }
    EXPECT_TRUE(replacement.value()->commit().ok()) << target;
  }
  EXPECT_EQ(read_whole(name), "new\r\n");
  EXPECT_NE(GetFileAttributesA(name.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
  EXPECT_EQ(read_whole(path("new.txt")), "new\r\n");
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder_))
    names.insert(entry.path().filename().string());
  // The exact set shows that no temporary ".cw-" file is left and that NUL made no file in the
  // folder.
  EXPECT_EQ(names, (std::set<std::string>{"new.txt", "out.txt"}));
}

// In begin_windows_replacement the first three cases are refused by looking at the target itself:
// its attributes, or a link count of 2. The missing folder passes as a new name and fails only
// when the temporary file can't be created there.
TEST_F(WindowsFiles, ReplacementThatIsRefused) {
  std::string read_only = path("read-only.txt");
  write_file(read_only, "old");
  ASSERT_TRUE(SetFileAttributesA(read_only.c_str(), FILE_ATTRIBUTE_READONLY));
  write_file(path("linked.txt"), "old");
  ASSERT_TRUE(CreateHardLinkA(path("also.txt").c_str(), path("linked.txt").c_str(), nullptr));
  struct Case {
    std::string name;
    ReplaceProblem problem;
  };
  const Case cases[] = {
      {read_only, ReplaceProblem::not_writable},
      {folder_.string(), ReplaceProblem::folder},
      {path("also.txt"), ReplaceProblem::other_names},
      {path("missing\\out.txt"), ReplaceProblem::no_new_file},
  };
  for (const Case& c : cases) {
    Replacement replacement = platform_.begin_replacement(c.name.c_str());
    ASSERT_FALSE(replacement.ok()) << c.name;
    EXPECT_EQ(replacement.error().problem, c.problem) << c.name;
  }
  // Windows can refuse to delete a read-only file, so the attribute comes off before the fixture
  // removes the folder.
  SetFileAttributesA(read_only.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(read_whole(read_only), "old");
}

// A replacement given up leaves no file behind.
TEST_F(WindowsFiles, ReplacementGivenUpLeavesNothing) {
  {
    // Leaving the block without a commit destroys the replacement, which closes the temporary file
    // and then deletes it. The check must come after the block.
    Replacement replacement = platform_.begin_replacement(path("out.txt").c_str());
    ASSERT_TRUE(replacement.ok());
    replacement.value()->output().write("new", 3);
  }
  EXPECT_TRUE(std::filesystem::is_empty(folder_));
}

// A variable of this process's environment for the length of a test.
class ScopedVariable {
 public:
  // Keeps the name's pointer, not a copy, so the name must outlive the object. The destructor
  // removes the variable and does not bring back an earlier value, so this suits only names that
  // are otherwise unset.
  ScopedVariable(const char* name, const char* value) : name_(name) {
    EXPECT_TRUE(SetEnvironmentVariableA(name, value));
  }
  ~ScopedVariable() { SetEnvironmentVariableA(name_, nullptr); }

 private:
  const char* name_;
};

TEST_F(WindowsFiles, EnvironmentValues) {
  {
    ScopedVariable set("CULTURE_TEST_VARIABLE", "1234");
    EXPECT_EQ(platform_.environment("CULTURE_TEST_VARIABLE"), "1234");
  }
  {
    ScopedVariable empty("CULTURE_TEST_VARIABLE", "");
    // A variable set to nothing must give an empty string, not nullopt, which is kept for one that
    // is not set.
    EXPECT_EQ(platform_.environment("CULTURE_TEST_VARIABLE"), "");
  }
  EXPECT_EQ(platform_.environment("CULTURE_TEST_VARIABLE"), std::nullopt);
  // The system copies the value, so the temporary string may go after this line. A thousand
  // characters would show a value cut to a short buffer.
  ScopedVariable long_value("CULTURE_TEST_VARIABLE", std::string(1000, '7').c_str());
  EXPECT_EQ(platform_.environment("CULTURE_TEST_VARIABLE"), std::string(1000, '7'));
}

// After the current folder: the user's application data, then the folder
// that holds the program.
TEST_F(WindowsFiles, StringFileCandidates) {
  char program[MAX_PATH];
  // A null module means the running program, here the test program, so its folder is the one
  // expected below.
  DWORD got = GetModuleFileNameA(nullptr, program, MAX_PATH);
  ASSERT_GT(got, 0u);
  std::string program_folder = std::filesystem::path(program).parent_path().string();
  std::optional<std::string> saved = platform_.environment("APPDATA");
  SetEnvironmentVariableA("APPDATA", folder_.string().c_str());
  // No such file is made in either folder: candidates are names to try, listed whether or not they
  // exist.
  EXPECT_EQ(
      platform_.installed_file_candidates("culture.str"),
      (std::vector<std::string>{path("culture\\culture.str"), program_folder + "\\culture.str"}));
  // Without APPDATA its candidate is left out, and the program's folder is still offered.
  SetEnvironmentVariableA("APPDATA", nullptr);
  EXPECT_EQ(platform_.installed_file_candidates("culture.str"),
            std::vector<std::string>{program_folder + "\\culture.str"});
  // A null value removes the variable, so one that was unset before the test is unset again.
  SetEnvironmentVariableA("APPDATA", saved ? saved->c_str() : nullptr);
}

}  // namespace
}  // namespace console
