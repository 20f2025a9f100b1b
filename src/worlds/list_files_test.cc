/*
 * Checks open_lists together with the later readings of a list, on a platform whose files, links
 * and standard input are set in memory. A test sets the bytes of the first reading, opens the
 * lists, and then has the platform give something else under the same name. What the next reading
 * returns, or what reaches error_bytes, shows whether the change was noticed. The order matters:
 * next_versions is set before open_lists, while a link or a FIFO is altered after it.
 */
#include "worlds/list_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"
#include "worlds/diagnostics.h"

namespace worlds {
namespace {

class ListFilesTest : public test_support::PlatformTest {
 protected:
  // The lists opened and scanned; what standard error got is in the
  // platform.
  std::vector<documents::ListFile> scanned(const std::vector<std::string>& names) {
    std::vector<documents::ListFile> lists;
    // The result goes unused, as a list that fails shows in error_bytes and in the lists returned.
    open_lists(platform, names, lists);
    documents::Messages said;
    documents::scan_lists(lists, {}, said);
    report(platform, said);
    return lists;
  }

  // The bytes that one more reading gives, or "<PROBLEM>".
  static std::string read_again(documents::ListFile& list) {
    documents::ListReading reading(list);
    if (!reading.seek_start()) return "<" + reading.problem() + ">";
    std::string bytes;
    // Four bytes at a time, so that a list of 33 bytes takes many reads and its digest has to
    // carry over from block to block.
    char block[4];
    for (std::int64_t got; (got = reading.read(block, sizeof block)) > 0;)
      bytes.append(block, static_cast<std::size_t>(got));
    // Asked only after the loop, since read compares the bytes once it comes to their end; bytes
    // gathered before a problem are dropped.
    return reading.problem().empty() ? bytes : "<" + reading.problem() + ">";
  }
};

const std::string two_worlds = "A788899-C Regina\nB000000-0 Other\n";
const std::string changed = "<the list changed while it was read>";

// Every reading after the first gives what the first read, or says that
// the list changed: a list that grew is read as it was.
TEST_F(ListFilesTest, ReadingsAgreeWithTheFirst) {
  // The third case has Otter for Other, the same 33 bytes in length, so that only the digest can
  // tell it from the first reading. The fourth stops after 17 bytes, short of the size first read.
  struct Case {
    std::string later;
    std::string read;
  } cases[] = {
      {two_worlds, two_worlds},
      {two_worlds + "C000000-0 Third\n", two_worlds},
      {"A788899-C Regina\nB000000-0 Otter\n", changed},
      {"A788899-C Regina\n", changed},
      {"", changed},
  };
  for (const Case& c : cases) {
    platform.files["list"] = two_worlds;
    platform.next_versions["list"] = {c.later};
    std::vector<documents::ListFile> lists;
    ASSERT_TRUE(open_lists(platform, {"list"}, lists));
    EXPECT_EQ(read_again(lists[0]), c.read) << c.later;
  }
}

// Opening succeeds because it takes the first version; scan_lists reads the list again, meets the
// second and fails.
TEST_F(ListFilesTest, AListThatChangesFailsItsScan) {
  platform.files["list"] = two_worlds;
  platform.next_versions["list"] = {"A788899-C Regina\nB000000-0 Otter\n"};
  std::vector<documents::ListFile> lists;
  ASSERT_TRUE(open_lists(platform, {"list"}, lists));
  documents::Messages said;
  EXPECT_FALSE(documents::scan_lists(lists, {}, said));
  report(platform, said);
  EXPECT_EQ(platform.error_bytes, "culture-worlds: list: the list changed while it was read\n");
}

// Both files hold the same bytes, so size and digest agree and the identity alone gives the change
// away.
TEST_F(ListFilesTest, ANameThatReachesAnotherFile) {
  platform.files["first"] = two_worlds;
  platform.files["second"] = two_worlds;
  platform.links["list"] = "first";
  std::vector<documents::ListFile> lists;
  ASSERT_TRUE(open_lists(platform, {"list"}, lists));
  platform.links["list"] = "second";
  EXPECT_EQ(read_again(lists[0]),
            "<the name reaches another file than the one first read; the list changed while it "
            "was read>");
}

// Standard input and FIFOs are read once, into a copy; named files are
// open only while they are read.
TEST_F(ListFilesTest, WhatIsHeldAndWhatIsClosed) {
  platform.files["a"] = two_worlds;
  platform.files["b"] = "C000000-0 Third\nC000000-0 Third\n";
  platform.files["fifo"] = two_worlds;
  platform.fifos.insert("fifo");
  std::vector<documents::ListFile> lists = scanned({"a", "b", "fifo"});
  EXPECT_EQ(platform.error_bytes,
            "culture-worlds: b:2: the row repeats line 1; both are written\n");
  ASSERT_EQ(lists.size(), 3u);
  EXPECT_EQ(lists[0].held, nullptr);
  EXPECT_EQ(lists[1].held, nullptr);
  EXPECT_NE(lists[2].held, nullptr);
  EXPECT_EQ(platform.open_files, 1u);  // the copy of the FIFO
  // The FIFO and its copy are open together while the one is read into the other; a or b left open
  // would raise the count.
  EXPECT_EQ(platform.most_open_files, 2u);
  platform.files["fifo"] = "changed";
  EXPECT_EQ(read_again(lists[2]), two_worlds);

  platform.input = two_worlds;
  // No names at all stands for standard input.
  lists = scanned({});
  ASSERT_EQ(lists.size(), 1u);
  EXPECT_EQ(lists[0].name, "standard input");
  EXPECT_EQ(read_again(lists[0]), two_worlds);
  // A second reading shows that seek_start goes back to the start of the copy, which the input
  // itself could not do.
  EXPECT_EQ(read_again(lists[0]), two_worlds);
}

TEST_F(ListFilesTest, RepeatedRowsBeyondTheFirstTen) {
  std::string rows = "UWP\tName\n";
  for (int i = 0; i < 13; ++i) rows += "A788899-C\tRegina\nB000000-0\tW" + std::to_string(i) + "\n";
  platform.files["list"] = rows;
  std::vector<documents::ListFile> lists = scanned({"list"});
  std::string expected;
  for (int i = 1; i <= 10; ++i)
    expected += "culture-worlds: list:" + std::to_string(2 * i + 2) +
                ": the row repeats line 2; both are written\n";
  EXPECT_EQ(platform.error_bytes, expected + "culture-worlds: list: 2 more repeated rows\n");
  EXPECT_EQ(lists[0].scan.worlds, 26u);
}

// Standard input can be read only once, so a list from it depends on the copy; the failure is told
// once, with the system's reason at its end.
TEST_F(ListFilesTest, NoCopyWithoutRoomForIt) {
  platform.spool_fails = true;
  platform.input = two_worlds;
  std::vector<documents::ListFile> lists = scanned({});
  EXPECT_EQ(platform.error_bytes,
            "culture-worlds: standard input: cannot keep a copy of it in the folder for temporary "
            "files (TMPDIR): No space left on device\n");
}

}  // namespace
}  // namespace worlds
