/*
 * Runs the page's string file check and its world list documents on a PagePlatform installed as
 * the console layer. Each test starts with the shipped string file loaded, hands over a small file
 * of its own and looks at the text, status or diagnostics that come back. The last test instead
 * compares two runs from one seed, one of them with a document made between its batches.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "test_support.h"
#include "web/page_check.h"
#include "web/page_platform.h"
#include "web/page_run.h"
#include "web/page_worlds.h"

namespace web {
namespace {

// The files the page hands the engine: a string file checked, and world
// lists, each read under its own name beside the string file.
class PageFilesTest : public ::testing::Test {
 protected:
  PageFilesTest() {
    // Comes before the load, as files are opened through whichever platform is installed.
    console::install(&platform);
    load_string_file(platform, file, test_support::shipped_string_file());
  }
  // The body runs before the members are destroyed, so the console layer is not left with a
  // pointer to a dead platform.
  ~PageFilesTest() override { console::install(nullptr); }

  PagePlatform platform;
  strings::StringFile file;
};

TEST_F(PageFilesTest, TheCheckReportNamesTheFileAsGiven) {
  // The text has an LF but no CR, so splitting it at CRs would find no line at all.
  const std::string report = check_report(platform, ":ic3:Contact: x\n", "mine.str");
  EXPECT_TRUE(report.starts_with("mine.str: error: lines end in LF alone")) << report;
  EXPECT_TRUE(report.ends_with("mine.str: 1 finding (1 error, 0 warnings)\n")) << report;
}

TEST_F(PageFilesTest, AListGivesItsDocumentAndLeavesNoFileBehind) {
  const WorldsDocument document =
      worlds_document(platform, file, {"list.txt", "0101 A788899-C Regina\n"}, "json", 4242);
  EXPECT_EQ(document.status, 0);
  EXPECT_NE(document.bytes.find("\"Regina\""), std::string::npos) << document.bytes;
  EXPECT_TRUE(document.diagnostics.empty());
  EXPECT_FALSE(platform.name_exists("list.txt"));
  EXPECT_TRUE(platform.name_exists("culture.str"));
}

TEST_F(PageFilesTest, AListThatIsNoListIsExplained) {
  // The length is given because the text begins with a zero byte, where a plain C string would end
  // and leave an empty list.
  const WorldsDocument document =
      worlds_document(platform, file, {"list.txt", std::string("\0\1\2", 3)}, "markdown", 1);
  EXPECT_NE(document.status, 0);
  EXPECT_TRUE(document.bytes.empty());
  ASSERT_FALSE(document.diagnostics.empty());
  EXPECT_TRUE(document.diagnostics[0].starts_with("culture-worlds: ")) << document.diagnostics[0];
}

TEST_F(PageFilesTest, AListCalledAsTheStringFileLeavesTheStringFileAlone) {
  const WorldsDocument document =
      worlds_document(platform, file, {"culture.str", "0101 A788899-C Regina\n"}, "json", 1);
  EXPECT_EQ(document.status, 0);
  EXPECT_NE(document.bytes.find("\"Regina\""), std::string::npos) << document.bytes;
  // A fresh load reads the platform's bytes again; an equal entry count shows that the list of the
  // same name did not replace them.
  strings::StringFile again;
  EXPECT_TRUE(again.load());
  EXPECT_EQ(again.entry_count(), file.entry_count());
}

TEST_F(PageFilesTest, AFormatOfFoldersIsNoneOfThePages) {
  // The list is one that succeeds as json, so the format alone causes the refusal.
  const WorldsDocument document =
      worlds_document(platform, file, {"list.txt", "0101 A788899-C Regina\n"}, "notes", 1);
  EXPECT_EQ(document.status, 2);
  EXPECT_TRUE(document.bytes.empty());
  ASSERT_EQ(document.diagnostics.size(), 1u);
  EXPECT_EQ(document.diagnostics[0], "culture-worlds: the page writes no format notes");
}

// The page's run and a document share only the string file: a document
// made between two batches changes neither.
TEST_F(PageFilesTest, ADocumentBetweenBatchesLeavesTheRunAsItWas) {
  PageRun alone(platform, file, 4242, std::nullopt, 2);
  alone.next_batch();
  // The second batch is the one to compare, since the other run has its document made after the
  // first.
  const std::vector<PageCulture> expected = alone.next_batch();
  PageRun interrupted(platform, file, 4242, std::nullopt, 2);
  interrupted.next_batch();
  // Uses the run's own seed and drops the result: only an effect on the run would matter here.
  worlds_document(platform, file, {"list.txt", "0101 A788899-C Regina\n"}, "markdown", 4242);
  const std::vector<PageCulture> second = interrupted.next_batch();
  // Has to end the test on a mismatch, because the loop indexes expected by the size of second.
  ASSERT_EQ(second.size(), expected.size());
  for (std::size_t i = 0; i < second.size(); ++i) {
    EXPECT_EQ(second[i].text, expected[i].text);
    EXPECT_EQ(second[i].profile, expected[i].profile);
  }
}

}  // namespace
}  // namespace web
