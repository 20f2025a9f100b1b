#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "console/seams.h"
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
  PageFilesTest() { load_string_file(file, test_support::shipped_string_file()); }

  PagePlatform platform;
  strings::StringFile file;
};

TEST_F(PageFilesTest, TheCheckReportNamesTheFileAsGiven) {
  const std::string report = check_report(":ic3:Contact: x\n", "mine.str");
  EXPECT_TRUE(report.starts_with("mine.str: error: lines end in LF alone")) << report;
  EXPECT_TRUE(report.ends_with("mine.str: 1 finding (1 error, 0 warnings)\n")) << report;
}

TEST_F(PageFilesTest, AListGivesItsDocumentAndLeavesNoFileBehind) {
  const WorldsDocument document =
      worlds_document(file, {"list.txt", "0101 A788899-C Regina\n"}, "json", 4242);
  EXPECT_EQ(document.status, 0);
  EXPECT_NE(document.bytes.find("\"Regina\""), std::string::npos) << document.bytes;
  EXPECT_TRUE(document.diagnostics.empty());
  // The page has no files to leave one in.
  static_assert(!std::is_base_of_v<console::Files, PagePlatform>);
}

TEST_F(PageFilesTest, AListThatIsNoListIsExplained) {
  const WorldsDocument document =
      worlds_document(file, {"list.txt", std::string("\0\1\2", 3)}, "markdown", 1);
  EXPECT_NE(document.status, 0);
  EXPECT_TRUE(document.bytes.empty());
  ASSERT_FALSE(document.diagnostics.empty());
  EXPECT_TRUE(document.diagnostics[0].starts_with("culture-worlds: ")) << document.diagnostics[0];
}

TEST_F(PageFilesTest, AListCalledAsTheStringFileLeavesTheStringFileAlone) {
  const WorldsDocument document =
      worlds_document(file, {"culture.str", "0101 A788899-C Regina\n"}, "json", 1);
  EXPECT_EQ(document.status, 0);
  EXPECT_NE(document.bytes.find("\"Regina\""), std::string::npos) << document.bytes;
  const strings::StringFile shipped(test_support::shipped_string_file());
  EXPECT_EQ(file.entry_count(), shipped.entry_count());
  EXPECT_EQ(std::string_view(file.entry_at(0).text), shipped.entry_at(0).text);
}

// A string file that lacks keys that the document asks for gives the
// document and culture-worlds' warning, which names the string file as
// the page holds it.
TEST_F(PageFilesTest, ADocumentWarnsOfTheKeysTheFileLacks) {
  std::string lacking;
  std::istringstream lines(test_support::shipped_string_file());
  for (std::string line; std::getline(lines, line);)
    if (!line.starts_with(":fe")) lacking += line + "\n";
  ASSERT_TRUE(load_string_file(file, lacking).loaded);
  const WorldsDocument document =
      worlds_document(file, {"list.txt", "0101 A788899-C Regina\n"}, "json", 1);
  EXPECT_EQ(document.status, 0);
  ASSERT_EQ(document.diagnostics.size(), 1u);
  const std::string& warning = document.diagnostics[0];
  EXPECT_TRUE(warning.starts_with("culture-worlds: the string file has no entry for fe"))
      << warning;
  EXPECT_TRUE(
      warning.ends_with(", so 1 string of the document holds the text for a missing key; "
                        "culture-check \"culture.str\" tells more"))
      << warning;
}

TEST_F(PageFilesTest, AFormatOfFoldersIsNoneOfThePages) {
  const WorldsDocument document =
      worlds_document(file, {"list.txt", "0101 A788899-C Regina\n"}, "notes", 1);
  EXPECT_EQ(document.status, 2);
  EXPECT_TRUE(document.bytes.empty());
  ASSERT_EQ(document.diagnostics.size(), 1u);
  EXPECT_EQ(document.diagnostics[0], "culture-worlds: the page writes no format notes");
}

// The lines of count worlds, each its own, padded with blank lines to
// size bytes when that is more.
std::string world_lines(std::size_t count, std::size_t size = 0) {
  std::string lines;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t column = i % 32 + 1, row = i / 32 % 40 + 1;
    lines += std::string(column < 10 ? "0" : "") + std::to_string(column) + (row < 10 ? "0" : "") +
             std::to_string(row) + " A788899-C W" + std::to_string(i) + "\n";
  }
  if (lines.size() < size) lines.append(size - lines.size(), '\n');
  return lines;
}

// A list just within the page's limits gives its document; one beyond
// them gives none, and one line says which limit and names culture-worlds.
TEST_F(PageFilesTest, AListBeyondThePagesLimitsIsRefused) {
  const std::string limit = ", the most the page takes: culture-worlds writes its document";
  struct Case {
    const char* what;
    std::string list;
    const char* said;  // null for a document written
  };
  const Case cases[] = {
      {"the most worlds in the most bytes", world_lines(most_worlds, most_list_bytes), nullptr},
      {"a byte more", world_lines(1, most_list_bytes + 1),
       "the list is larger than 1,048,576 bytes"},
      {"a world more", world_lines(most_worlds + 1), "the list has 2,001 worlds, more than 2,000"},
  };
  for (const Case& tried : cases) {
    const WorldsDocument document = worlds_document(file, {"list.txt", tried.list}, "json", 1);
    if (tried.said == nullptr) {
      EXPECT_EQ(document.status, 0) << tried.what;
      EXPECT_NE(document.bytes.find("\"W1999\""), std::string::npos) << tried.what;
      EXPECT_TRUE(document.diagnostics.empty()) << tried.what;
    } else {
      EXPECT_EQ(document.status, 1) << tried.what;
      EXPECT_TRUE(document.bytes.empty()) << tried.what;
      EXPECT_EQ(
          document.diagnostics,
          std::vector<std::string>{"culture-worlds: list.txt: " + std::string(tried.said) + limit})
          << tried.what;
    }
  }
}

// A string file whose every text is long makes a document of a few worlds
// larger than the page writes: refused, not held.
TEST_F(PageFilesTest, ADocumentLargerThanThePageWritesIsRefused) {
  const std::string spending = ":zz0:Spent\r\n:zz3:" + std::string(1000000, 'x') + "\r\n";
  ASSERT_TRUE(load_string_file(file, spending).loaded);
  const WorldsDocument document = worlds_document(file, {"list.txt", world_lines(16)}, "text", 1);
  EXPECT_EQ(document.status, 1);
  EXPECT_TRUE(document.bytes.empty());
  ASSERT_FALSE(document.diagnostics.empty());
  EXPECT_EQ(document.diagnostics.back(),
            "culture-worlds: list.txt: its document is larger than 67,108,864 bytes, the most the "
            "page takes: culture-worlds writes its document");
}

// The page's run and a document share only the string file: a document
// made between two batches changes neither.
TEST_F(PageFilesTest, ADocumentBetweenBatchesLeavesTheRunAsItWas) {
  PageRun alone(platform, file, 4242, std::nullopt, 2);
  alone.next_batch();
  const std::vector<PageCulture> expected = alone.next_batch();
  PageRun interrupted(platform, file, 4242, std::nullopt, 2);
  interrupted.next_batch();
  worlds_document(file, {"list.txt", "0101 A788899-C Regina\n"}, "markdown", 4242);
  const std::vector<PageCulture> second = interrupted.next_batch();
  ASSERT_EQ(second.size(), expected.size());
  for (std::size_t i = 0; i < second.size(); ++i) {
    EXPECT_EQ(second[i].text, expected[i].text);
    EXPECT_EQ(second[i].profile, expected[i].profile);
  }
}

}  // namespace
}  // namespace web
