/*
 * Runs the POSIX replacement code against real files in temporary folders and checks what the
 * folder holds afterwards. The lower tests call create_temporary and random_name_part directly;
 * the others go through begin, write and commit, or drop the replacement uncommitted. Folder
 * listings are compared as sets of names, so a temporary file left behind shows up as an extra
 * name.
 */
#include "console/posix_replacement.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "process.h"

namespace console {
namespace {

// Names that come round again: the first two are taken.
std::string repeating_part() {
  // The count outlives a call, so three calls in a row give taken00001, taken00002 and free000001,
  // and the fourth starts over.
  static int calls = 0;
  static const char* const parts[] = {"taken00001", "taken00002", "free000001"};
  return parts[calls++ % 3];
}

std::set<std::string> names_in(const std::string& folder) {
  // A set, because the directory is listed in no set order.
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

TEST(PosixReplacement, TakenNamesAreSkippedAndLeftAlone) {
  test_support::TempDir dir;
  dir.write(".cw-taken00001", "another run's");
  dir.write(".cw-taken00002", "another run's");
  TemporaryFile made = create_temporary(dir.path() + "/", 0600, repeating_part);
  ASSERT_GE(made.fd, 0) << made.error;
  // TemporaryFile has no destructor that closes fd, so the caller must.
  close(made.fd);
  EXPECT_EQ(made.path, dir.file(".cw-free000001"));
  struct stat info {};
  ASSERT_EQ(stat(made.path.c_str(), &info), 0);
  // st_mode also holds the file type, which the mask 0777 strips before the permission bits are
  // compared.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(dir.read(".cw-taken00001"), "another run's");
  EXPECT_EQ(names_in(dir.path()),
            (std::set<std::string>{".cw-taken00001", ".cw-taken00002", ".cw-free000001"}));
}

TEST(PosixReplacement, OtherFailuresEndAtOnce) {
  // A missing folder gives ENOENT, which no fresh name can cure, so it must not be retried as a
  // taken name is.
  TemporaryFile made = create_temporary("/nonexistent/culture-test/", 0600);
  EXPECT_EQ(made.fd, -1);
  EXPECT_EQ(made.error, ENOENT);
  EXPECT_EQ(made.path, "");
}

TEST(PosixReplacement, NamePartsAreShortAndDiffer) {
  std::set<std::string> parts;
  for (int i = 0; i < 100; ++i) {
    std::string part = random_name_part();
    EXPECT_EQ(part.size(), 10u);
    // The alphabet has 24 letters and 8 digits, without l, o, 0 and 1.
    EXPECT_EQ(part.find_first_not_of("abcdefghijkmnpqrstuvwxyz23456789"), std::string::npos);
    parts.insert(part);
  }
  // With 32 characters in 10 places there are 2^50 names, so a repeat among 100 even draws is next
  // to impossible.
  EXPECT_EQ(parts.size(), 100u);
}

// Until commit the old file is whole; after it the name has the new bytes
// and the folder nothing else.
TEST(PosixReplacement, CommitGivesTheName) {
  test_support::TempDir dir;
  dir.write("out.txt", "old");
  Replacement replacement = begin_posix_replacement(dir.file("out.txt").c_str());
  ASSERT_TRUE(replacement.ok()) << replacement.error().detail;
  EXPECT_TRUE(replacement.value()->replaced().known);
  replacement.value()->output().write("new", 3);
  EXPECT_EQ(dir.read("out.txt"), "old");
  // The two names are out.txt and the new file waiting beside it.
  EXPECT_EQ(names_in(dir.path()).size(), 2u);
  EXPECT_TRUE(replacement.value()->commit().ok());
  EXPECT_EQ(dir.read("out.txt"), "new");
  EXPECT_EQ(names_in(dir.path()), (std::set<std::string>{"out.txt"}));
  {
    // Goes out of scope without commit, which must remove its new file and leave the bytes
    // committed above.
    Replacement dropped = begin_posix_replacement(dir.file("out.txt").c_str());
    ASSERT_TRUE(dropped.ok());
    dropped.value()->output().write("lost", 4);
  }
  EXPECT_EQ(dir.read("out.txt"), "new");
  EXPECT_EQ(names_in(dir.path()), (std::set<std::string>{"out.txt"}));
}

// A file of the program's own in a folder: whatever is not a regular file
// of one name is refused, a link whether it leads anywhere or not, and a
// regular file's replacement takes the name itself.
TEST(PosixReplacement, OwnFilesOnly) {
  test_support::TempDir dir;
  dir.write("file.txt", "old");
  dir.write("linked.txt", "linked");
  // A hard link gives one file two names, which is why other.txt is refused with other_names.
  ASSERT_EQ(link(dir.file("linked.txt").c_str(), dir.file("other.txt").c_str()), 0);
  ASSERT_EQ(symlink("file.txt", dir.file("link").c_str()), 0);
  ASSERT_EQ(symlink("missing", dir.file("dangling").c_str()), 0);
  ASSERT_EQ(mkfifo(dir.file("fifo").c_str(), 0600), 0);
  std::filesystem::create_directory(dir.file("folder"));
  struct Case {
    const char* name;
    bool begun;
    // Compared only when begun is false; the rows that begin just fill it.
    ReplaceProblem problem;
  };
  const Case cases[] = {
      {"file.txt", true, ReplaceProblem::not_written},
      {"new.txt", true, ReplaceProblem::not_written},
      {"link", false, ReplaceProblem::link},
      {"dangling", false, ReplaceProblem::link},
      {"fifo", false, ReplaceProblem::not_regular},
      {"folder", false, ReplaceProblem::folder},
      {"other.txt", false, ReplaceProblem::other_names},
  };
  for (const Case& c : cases) {
    // A replacement that begins here is dropped uncommitted at the end of the pass, so file.txt
    // still holds "old" afterwards.
    Replacement begun = begin_posix_own_replacement(dir.file(c.name).c_str());
    EXPECT_EQ(begun.ok(), c.begun) << c.name;
    if (!begun.ok()) {
      EXPECT_EQ(begun.error().problem, c.problem) << c.name;
    }
  }
  Replacement replacement = begin_posix_own_replacement(dir.file("file.txt").c_str());
  ASSERT_TRUE(replacement.ok());
  replacement.value()->output().write("new", 3);
  ASSERT_TRUE(replacement.value()->commit().ok());
  EXPECT_EQ(dir.read("file.txt"), "new");
  // The symbolic link leads to the name file.txt, so it reaches whichever file has that name now.
  EXPECT_EQ(dir.read("link"), "new");
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link")));
  EXPECT_EQ(dir.read("linked.txt"), "linked");
}

}  // namespace
}  // namespace console
