// Tests of the built culture-worlds' folders of notes and tables on a real
// file system: the names it gives its files, folders whose names hold a
// backslash, and links, FIFOs and hard links at the names it wants, which
// are refused while the rest of the folder is written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "process.h"
#include "strings/keys.h"
#include "test_support.h"

namespace {

using test_support::Launch;
using test_support::Outcome;
using test_support::TempDir;

constexpr char refused_link[] = " is a symbolic link; refused, as it may lead out of the folder\n";

std::set<std::string> names_in(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

std::string ic_table() { return test_support::table_file_stem("ic") + "-contact.json"; }

class WorldsFoldersTest : public ::testing::Test {
 protected:
  WorldsFoldersTest() { dir.write("culture.str", test_support::shipped_string_file()); }

  Outcome worlds(std::vector<std::string> arguments) {
    Launch launch{std::move(arguments)};
    launch.program = CULTURE_WORLDS_BINARY;
    return test_support::run_culture_binary(dir.path(), launch);
  }
  void make_folder(const std::string& name) const {
    std::filesystem::create_directory(dir.file(name));
  }
  // The index's lines that link a note.
  std::vector<std::string> index_links(const std::string& folder) const {
    std::vector<std::string> links;
    const std::string index = dir.read(folder + "/index.md");
    for (std::size_t at = index.find("\n- [["); at != std::string::npos;
         at = index.find("\n- [[", at + 1))
      links.push_back(index.substr(at + 1, index.find('\n', at + 1) - at - 1));
    return links;
  }

  TempDir dir;
};

// No world's note takes the index's name, whatever its cut or case, and
// none is hidden: a name cut to "index" gets a number, a dot that begins
// a name becomes "_".
TEST_F(WorldsFoldersTest, NoNoteTakesTheIndexOrHides) {
  const std::string dots(115, '.');
  dir.write("deneb.tab", "Name\tHex\tUWP\tSector\nindex" + dots +
                             "\t0102\tA788899-C\tDeneb\nINDEX" + dots +
                             "\t0103\tB000000-0\tDeneb\n.hidden\t0104\tC566243-9\tDeneb\n");
  make_folder("n");
  Outcome outcome = worlds({"--format=notes", "-o", "n", "deneb.tab"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(names_in(dir.file("n")), (std::set<std::string>{"index.md", "index 2.md", "INDEX 3.md",
                                                            "_hidden (Deneb 0104).md"}));
  EXPECT_EQ(index_links("n"),
            (std::vector<std::string>{"- [[index 2]] A788899-C", "- [[INDEX 3]] B000000-0",
                                      "- [[_hidden (Deneb 0104)]] C566243-9"}));
  EXPECT_TRUE(dir.read("n/index 2.md").starts_with("---\nname: \"index" + dots + "\"\n"));
}

// A note's name hangs on the world's list and line, not on the order the
// lists are given in: with the lists the other way round, each world keeps
// its note, and the note a referee edited stays linked as its own world.
TEST_F(WorldsFoldersTest, NamesKeepToTheirWorldsInAnyListOrder) {
  dir.write("a.txt", "0101 A788899-C Regina\n");
  dir.write("b.txt", "0101 B000000-0 Regina\n");
  make_folder("n");
  ASSERT_EQ(worlds({"--format=notes", "-o", "n", "a.txt", "b.txt"}).status, 0);
  const std::vector<std::string> links = {"- [[Regina (0101)]] A788899-C",
                                          "- [[Regina (0101) 2]] B000000-0"};
  EXPECT_EQ(index_links("n"), links);
  const std::string edited = dir.read("n/Regina (0101).md") + "\nMet the Archduke.\n";
  dir.write("n/Regina (0101).md", edited);
  const std::string b_note = dir.read("n/Regina (0101) 2.md");
  Outcome outcome = worlds({"--format=notes", "-o", "n", "b.txt", "a.txt"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err,
            "culture-worlds: n/Regina (0101).md: edited since culture-worlds wrote it, or not one "
            "of its notes; kept\n");
  EXPECT_EQ(index_links("n"), (std::vector<std::string>{links[1], links[0]}));
  EXPECT_EQ(dir.read("n/Regina (0101).md"), edited);
  EXPECT_EQ(dir.read("n/Regina (0101) 2.md"), b_note);
}

// Names that differ only in case beyond ASCII or in their normal form
// would be one file on Windows or macOS: each gets a name of its own there.
TEST_F(WorldsFoldersTest, NamesThatFoldAlikeAreNumbered) {
  dir.write("deneb.txt",
            "0101 A788899-C \xc3\x89mile\n0101 B000000-0 \xc3\xa9mile\n"
            "0101 C566243-9 e\xcc\x81mile\n0101 X000000-0 Emile\n");
  make_folder("n");
  Outcome outcome = worlds({"--format=notes", "-o", "n", "deneb.txt"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(names_in(dir.file("n")),
            (std::set<std::string>{"index.md", "\xc3\x89mile (0101).md", "\xc3\xa9mile (0101) 2.md",
                                   "e\xcc\x81mile (0101) 3.md", "Emile (0101) 4.md"}));
}

// On POSIX systems a backslash is a byte of a folder's name: the files go
// inside the folder named, and nothing lands beside it.
TEST_F(WorldsFoldersTest, FolderNamesEndingInABackslash) {
  dir.write("deneb.tab", "Name\tHex\tUWP\nAlpha\t0102\tA788899-C\n");
  make_folder("notes\\");
  make_folder("ts\\");
  EXPECT_EQ(worlds({"--format=notes", "--output=notes\\", "deneb.tab"}).status, 0);
  Outcome tables = worlds({"--format=tables", "--output=ts\\"});
  EXPECT_EQ(tables.status, 0);
  EXPECT_EQ(tables.err, "");
  EXPECT_EQ(names_in(dir.file("notes\\")), (std::set<std::string>{"Alpha (0102).md", "index.md"}));
  EXPECT_TRUE(names_in(dir.file("ts\\")).contains(ic_table()));
  EXPECT_EQ(names_in(dir.file("ts\\")).size(), strings::aspect_count + 3);
  EXPECT_EQ(names_in(dir.path()),
            (std::set<std::string>{"culture.str", "deneb.tab", "notes\\", "ts\\"}));
}

// A link at a table's name is refused and named, and the file outside it
// stays as it was, as does the link; every other table is written.
TEST_F(WorldsFoldersTest, LinksInATableFolderAreRefused) {
  dir.write("victim.txt", "mine\n");
  make_folder("ts");
  ASSERT_EQ(symlink("../victim.txt", dir.file("ts/" + ic_table()).c_str()), 0);
  ASSERT_EQ(symlink("../nowhere.txt",
                    dir.file("ts/" + test_support::table_file_stem("fe") + "-feasts.json").c_str()),
            0);
  Outcome outcome = worlds({"--format=tables", "-o", "ts"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, "culture-worlds: ts/" + ic_table() + refused_link + "culture-worlds: ts/" +
                             test_support::table_file_stem("fe") + "-feasts.json" + refused_link);
  EXPECT_EQ(dir.read("victim.txt"), "mine\n");
  EXPECT_EQ(dir.read("nowhere.txt"), "<missing>");
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file("ts/" + ic_table())));
  std::size_t regular = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.file("ts")))
    regular += entry.is_regular_file() && !entry.is_symlink() ? 1 : 0;
  EXPECT_EQ(regular, strings::aspect_count + 1);
  EXPECT_EQ(names_in(dir.file("ts")).size(), strings::aspect_count + 3);
}

// Links, a FIFO and a hard link at the names of notes: each is refused
// and named once, in the folder's terms, every other note is written, and
// the index goes last, linking every world as the run found it.
TEST_F(WorldsFoldersTest, RefusedNotesLeaveTheRestWritten) {
  dir.write("deneb.tab",
            "Name\tHex\tUWP\nAlpha\t0101\tA788899-C\nBeta\t0102\tB000000-0\nGamma\t0103\t"
            "C566243-9\nDelta\t0104\tX000000-0\n");
  make_folder("hl");
  ASSERT_EQ(worlds({"--format=notes", "-o", "hl", "deneb.tab"}).status, 0);
  const std::string old_beta = dir.read("hl/Beta (0102).md");
  dir.write("victim.txt", "mine\n");
  std::filesystem::remove(dir.file("hl/Alpha (0101).md"));
  ASSERT_EQ(symlink("../victim.txt", dir.file("hl/Alpha (0101).md").c_str()), 0);
  ASSERT_EQ(link(dir.file("hl/Beta (0102).md").c_str(), dir.file("beta-copy.md").c_str()), 0);
  std::filesystem::remove(dir.file("hl/Gamma (0103).md"));
  ASSERT_EQ(mkfifo(dir.file("hl/Gamma (0103).md").c_str(), 0600), 0);
  // Every profile changes, so that each note must be written again.
  dir.write("deneb.tab",
            "Name\tHex\tUWP\nAlpha\t0101\tA788899-8\nBeta\t0102\tB000000-8\nGamma\t0103\t"
            "C566243-8\nDelta\t0104\tX000000-8\n");
  Outcome outcome = worlds({"--format=notes", "--output=hl", "deneb.tab"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, std::string("culture-worlds: hl/Alpha (0101).md") + refused_link +
                             "culture-worlds: hl/Beta (0102).md has 1 other name (a hard "
                             "link); refused, as replacing it would split them\n"
                             "culture-worlds: hl/Gamma (0103).md is not a regular file; refused\n");
  EXPECT_EQ(dir.read("victim.txt"), "mine\n");
  EXPECT_EQ(dir.read("hl/Beta (0102).md"), old_beta);
  EXPECT_EQ(dir.read("beta-copy.md"), old_beta);
  EXPECT_NE(dir.read("hl/Delta (0104).md").find("\nprofile: \"X000000-8\"\n"), std::string::npos);
  EXPECT_EQ(
      index_links("hl"),
      (std::vector<std::string>{"- [[Alpha (0101)]] A788899-8", "- [[Beta (0102)]] B000000-8",
                                "- [[Gamma (0103)]] C566243-8", "- [[Delta (0104)]] X000000-8"}));
  for (const std::string& name : names_in(dir.file("hl")))
    EXPECT_FALSE(name.starts_with(".cw-")) << name;
}

}  // namespace
