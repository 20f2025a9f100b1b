#include "documents/list_document.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "console/seams.h"
#include "documents/format_test_support.h"

namespace documents {
namespace {

// A format that writes each world's number and name on a line of its own,
// and the contents before them as the same lines marked with "- ".
class WorldNames final : public DocumentFormat {
 public:
  explicit WorldNames(std::string& bytes) : bytes_(bytes) {}
  void begin(const DocumentInfo& info) override { bytes_ += std::string(info.title) + "\n"; }
  bool has_contents() const override { return true; }
  void contents_entry(const World& world, std::size_t number) override {
    bytes_ += "- " + std::to_string(number) + " " + std::string(world.name) + "\n";
  }
  void world(const WorldRecord& record) override {
    bytes_ += std::to_string(record.number) + " " + std::string(record.world.name) + "\n";
  }
  void end() override { bytes_ += "end\n"; }

 private:
  // Owned by the caller, so what was written before a failure can still be compared.
  std::string& bytes_;
};

// The messages as the lines that standard error gets of them.
std::string lines_told(const Messages& said) {
  std::string lines;
  for (const std::string& message : said) lines += diagnostic_line(message) + "\n";
  return lines;
}

class ListDocumentTest : public FormatTest {
 protected:
  // The lists of those names read from the platform's files, scanned.
  std::vector<ListFile> read(const std::vector<std::string>& names) {
    std::vector<ListFile> lists(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
      lists[i].name = names[i];
      lists[i].path = names[i];
      lists[i].files = &platform;
      console::OpenedInput opened = platform.open_readable(names[i].c_str());
      EXPECT_TRUE(opened.ok());
      take_in(lists[i], std::move(*opened));
    }
    Messages scanned;
    EXPECT_TRUE(scan_lists(lists, {}, scanned));
    return lists;
  }

  // What WorldNames writes of the lists, or "<failed>" after what it wrote.
  std::string written(std::vector<ListFile>& lists, DocumentOptions settings) {
    for (const ListFile& list : lists) settings.lists.push_back(list.name);
    RunBasics basics;
    basics.strings = &file;
    basics.string_file = "culture.str";
    Document document;
    said.clear();
    plan_document(settings, basics, lists, document, said);
    std::string bytes;
    WorldNames names(bytes);
    MissingKeys missing;
    if (!write_document(names, platform.screen(), document, lists, missing)) bytes += "<failed>";
    return bytes;
  }

  // What the last document written had to say.
  Messages said;
};

TEST_F(ListDocumentTest, WorldsOfTwoRegionsComeRegionByRegionOverAllLists) {
  platform.files["a"] =
      "Sector\tHex\tName\tUWP\nDeneb\t0101\tA\tA788899-C\nRegina\t0102\tB\tA788899-C\n";
  platform.files["b"] = "Sector\tHex\tName\tUWP\nDeneb\t0103\tC\tA788899-C\n\t0104\tD\tA788899-C\n";
  std::vector<ListFile> lists = read({"a", "b"});
  DocumentOptions settings;
  settings.title = "Two";
  EXPECT_EQ(written(lists, settings), "Two\n- 1 A\n- 2 C\n- 3 B\n- 4 D\n1 A\n2 C\n3 B\n4 D\nend\n");
}

TEST_F(ListDocumentTest, WorldsOfOneRegionStayInListOrder) {
  platform.files["a"] = "A788899-C One\nA788899-C Two\n";
  std::vector<ListFile> lists = read({"a"});
  // With no title in the settings, the title is the list's name.
  EXPECT_EQ(written(lists, {}), "a\n- 1 One\n- 2 Two\n1 One\n2 Two\nend\n");
}

TEST_F(ListDocumentTest, AListThatChangedStopsTheDocumentWithWhereItWasRead) {
  platform.files["a"] = "A788899-C One\n";
  std::vector<ListFile> lists = read({"a"});
  platform.files["a"] = "A788899-C Two\n";
  EXPECT_EQ(written(lists, {}), "a\n<failed>");
  EXPECT_EQ(lines_told(said), "culture-worlds: a: the list changed while it was read\n");
}

TEST_F(ListDocumentTest, TheCommandNamesTheFolderOnlyForAFormatOfFolders) {
  platform.files["a"] = "A788899-C One\n";
  std::vector<ListFile> lists = read({"a"});
  DocumentOptions settings;
  settings.lists = {"a"};
  settings.output = "notes";
  RunBasics basics;
  basics.strings = &file;
  Document to_screen;
  plan_document(settings, basics, lists, to_screen, said);
  settings.format = "notes";
  basics.format = find_format("notes");
  Document to_folder;
  plan_document(settings, basics, lists, to_folder, said);
  EXPECT_EQ(to_screen.command.find("notes"), std::string::npos) << to_screen.command;
  EXPECT_NE(to_folder.command.find("notes"), std::string::npos) << to_folder.command;
  EXPECT_EQ(to_screen.info.world_count, 1u);
  EXPECT_EQ(to_screen.info.strings, &file);
}

// The string file's bytes that are not UTF-8 are told of for the format
// resolved into the basics when it changes them, and for no other.
TEST_F(ListDocumentTest, BytesNotUtf8AreToldWhereTheFormatChangesThem) {
  const std::string told =
      "culture-worlds: the string file culture.str holds bytes that are not UTF-8; they are "
      "written as U+FFFD\n";
  struct Case {
    const char* format;
    bool utf8;
    std::string told;
  };
  const Case cases[] = {
      {"text", false, ""}, {"json", false, told}, {"html", false, told}, {"json", true, ""}};
  for (const Case& c : cases) {
    RunBasics basics;
    basics.format = find_format(c.format);
    basics.string_file = "culture.str";
    basics.utf8 = c.utf8;
    EXPECT_EQ(lines_told(warn_of_bytes_not_utf8(basics)), c.told) << c.format;
  }
}

}  // namespace
}  // namespace documents
