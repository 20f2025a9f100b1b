// Tests of the built culture-worlds' folders of notes and tables on a real
// file system: the names it gives its files, folders whose names hold a
// backslash, and links, FIFOs and hard links at the names it wants, which
// are refused while the rest of the folder is written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "documents/world_seed.h"
#include "engine/fnv1a.h"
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
                                                            "_hidden (Deneb 0104).md", "map.svg"}));
  EXPECT_EQ(index_links("n"),
            (std::vector<std::string>{"- [[index 2]] A788899-C", "- [[INDEX 3]] B000000-0",
                                      "- [[_hidden (Deneb 0104)]] C566243-9"}));
  EXPECT_NE(dir.read("n/index 2.md").find("\nname: \"index" + dots + "\"\n"), std::string::npos);
}

// A note's name hangs on the world's list and line, not on the order the
// lists are given in: with the lists the other way round, each world keeps
// its note, and the note a referee edited inside the part that the run
// writes stays linked as its own world.
TEST_F(WorldsFoldersTest, NamesKeepToTheirWorldsInAnyListOrder) {
  dir.write("a.txt", "0101 A788899-C Regina\n");
  dir.write("b.txt", "0101 B000000-0 Regina\n");
  make_folder("n");
  ASSERT_EQ(worlds({"--format=notes", "-o", "n", "a.txt", "b.txt"}).status, 0);
  const std::vector<std::string> links = {"- [[Regina (0101)]] A788899-C",
                                          "- [[Regina (0101) 2]] B000000-0"};
  EXPECT_EQ(index_links("n"), links);
  std::string edited = dir.read("n/Regina (0101).md");
  edited.insert(edited.find("<!-- culture-worlds: end -->"), "Met the Archduke.\n");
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
                                   "e\xcc\x81mile (0101) 3.md", "Emile (0101) 4.md", "map.svg"}));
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
  EXPECT_EQ(names_in(dir.file("notes\\")),
            (std::set<std::string>{"Alpha (0102).md", "index.md", "map.svg"}));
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

// A world without a name is called by its region and location: its note's
// name, its link in the index and its heading, while its seed stays that of
// its location and empty name.
TEST_F(WorldsFoldersTest, AWorldWithoutANameIsCalledByItsPlace) {
  dir.write("fore.tab",
            "Name\tHex\tUWP\tSector\n\t0103\tB000000-0\tFore\nRock\t0104\tB000000-0\tFore\n");
  make_folder("n");
  Outcome outcome = worlds({"--format=notes", "-o", "n", "fore.tab"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err, "");
  std::set<std::string> notes;
  for (const std::string& name : names_in(dir.file("n")))
    if (name.ends_with(".md")) notes.insert(name);
  EXPECT_EQ(notes, (std::set<std::string>{"index.md", "Fore 0103.md", "Rock (Fore 0104).md"}));
  EXPECT_NE(dir.read("n/index.md").find("[[Fore 0103]]"), std::string::npos);
  const std::string note = dir.read("n/Fore 0103.md");
  EXPECT_NE(note.find("\n# Fore 0103 B000000-0, with few or no people\n"), std::string::npos);
  const std::string seed = std::to_string(documents::world_seed(0, {"0103", ""}));
  EXPECT_NE(note.find("\nworld_seed: " + seed + "\n"), std::string::npos) << note;
  const Outcome text = worlds({"fore.tab"});
  EXPECT_NE(text.out.find("\n\nFore 0103 B000000-0, with few or no people\n\n\n"),
            std::string::npos);
}

}  // namespace

namespace {

// The part of a note that the run writes: from its id to its end marker,
// which a run into another folder writes the same.
std::string marked_part(const std::string& note) {
  const std::size_t from = note.find("culture_worlds_id: ");
  const std::string end = "<!-- culture-worlds: end -->\n";
  const std::size_t to = note.find(end);
  if (from == std::string::npos || to == std::string::npos) return "<none>";
  return note.substr(from, to + end.size() - from);
}

// A string file with one text changed: the first of Contact's that the
// worlds below roll.
void change_contact_texts(const TempDir& dir) {
  std::string file = dir.read("culture.str");
  for (const char* key : {":ic2:", ":ic3:", ":ic4:", ":ic5:", ":ic6:", ":ic7:", ":ic8:", ":ic9:",
                          ":ic10:", ":ic11:", ":ic12:"}) {
    const std::size_t at = file.find(std::string("\n") + key);
    if (at != std::string::npos) file.insert(file.find("Contact: ", at) + 9, "Now ");
  }
  dir.write("culture.str", file);
}

// A note as versions before ids wrote one: front matter without an id and
// the digest of every other byte as its last line.
std::string earlier_note(const std::string& front, const std::string& body) {
  char digits[9];
  std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(engine::fnv1a(front + body)));
  return front + "culture_worlds_digest: \"fnv1a32-" + digits + "\"\n" + body;
}

// The notes of a folder, its other files left out.
std::set<std::string> notes_in(const std::string& folder) {
  std::set<std::string> notes;
  for (const std::string& name : names_in(folder))
    if (name.ends_with(".md")) notes.insert(name);
  return notes;
}

}  // namespace

// A note that an earlier version wrote for a world without a name, named
// by its place and its profile, stays that world's note where the run's
// own name is free: rewritten as written, kept and named as edited, and no
// second note beside it; a later run finds it by its id.
TEST_F(WorldsFoldersTest, EarlierNotesOfWorldsWithoutANameStayTheirs) {
  dir.write("fore.tab", "Name\tHex\tUWP\tSector\n\t0103\tB000000-0\tFore\n");
  make_folder("fresh");
  ASSERT_EQ(worlds({"--format=notes", "-o", "fresh", "fore.tab"}).status, 0);
  const std::string fresh = dir.read("fresh/Fore 0103.md");
  const std::string earlier_name = "Fore 0103 (B000000-0).md";
  const std::string as_written =
      earlier_note("---\nname: \"\"\nlocation: \"0103\"\n", "---\n# Fore 0103 B000000-0\n");
  const std::string edited = as_written + "\nMet the Archduke.\n";
  const std::string kept =
      "culture-worlds: n/" + earlier_name +
      ": edited since culture-worlds wrote it, or not one of its notes; kept\n";
  struct Case {
    std::string there;
    std::string err;
    std::string after;
  } cases[] = {{as_written, "", fresh}, {edited, kept, edited}};
  for (const Case& c : cases) {
    std::filesystem::remove_all(dir.file("n"));
    make_folder("n");
    dir.write("n/" + earlier_name, c.there);
    Outcome outcome = worlds({"--format=notes", "-o", "n", "fore.tab"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, c.err);
    EXPECT_EQ(notes_in(dir.file("n")), (std::set<std::string>{"index.md", earlier_name}));
    EXPECT_EQ(dir.read("n/" + earlier_name), c.after);
    EXPECT_EQ(index_links("n"), std::vector<std::string>{"- [[Fore 0103 (B000000-0)]] B000000-0"});
  }
  // Rewritten, it gives the world's id, by which the next run finds it.
  dir.write("n/" + earlier_name, as_written);
  ASSERT_EQ(worlds({"--format=notes", "-o", "n", "fore.tab"}).status, 0);
  Outcome again = worlds({"--format=notes", "-o", "n", "fore.tab"});
  EXPECT_EQ(again.err, "");
  EXPECT_EQ(notes_in(dir.file("n")), (std::set<std::string>{"index.md", earlier_name}));
  EXPECT_EQ(dir.read("n/" + earlier_name), fresh);
  // Where the run's own name is taken, the earlier note is left alone.
  dir.write("n/" + earlier_name, as_written);
  dir.write("n/Fore 0103.md", fresh);
  ASSERT_EQ(worlds({"--format=notes", "-o", "n", "fore.tab"}).status, 0);
  EXPECT_EQ(dir.read("n/" + earlier_name), as_written);
  EXPECT_EQ(index_links("n"), std::vector<std::string>{"- [[Fore 0103]] B000000-0"});
}

// A map of the folder is rewritten while it is as the run wrote it, and
// kept and named once the referee edited it, or where it holds no digest.
TEST_F(WorldsFoldersTest, EditedMapsAreKept) {
  dir.write("deneb.tab", "Name\tHex\tUWP\nAlpha\t0101\tA788899-C\n");
  make_folder("v");
  ASSERT_EQ(worlds({"--format=notes", "-o", "v", "deneb.tab"}).status, 0);
  const std::string first = dir.read("v/map.svg");
  change_contact_texts(dir);
  make_folder("fresh");
  ASSERT_EQ(worlds({"--format=notes", "-o", "fresh", "deneb.tab"}).status, 0);
  const std::string fresh = dir.read("fresh/map.svg");
  ASSERT_NE(fresh, first);
  std::string edited = first;
  edited.insert(edited.rfind("</svg>"), "<text>Red zone</text>");
  std::string undigested = first;
  undigested.erase(first.find('\n') + 1, first.find('\n', first.find('\n') + 1) - first.find('\n'));
  const std::string kept =
      "culture-worlds: v/map.svg: edited since culture-worlds wrote it, or not "
      "one of its maps; kept\n";
  struct Case {
    std::string there;
    std::string err;
    std::string after;
  } cases[] = {{first, "", fresh}, {edited, kept, edited}, {undigested, kept, undigested}};
  for (const Case& c : cases) {
    dir.write("v/map.svg", c.there);
    Outcome outcome = worlds({"--format=notes", "-o", "v", "deneb.tab"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, c.err);
    EXPECT_EQ(dir.read("v/map.svg"), c.after);
  }
  EXPECT_TRUE(
      first.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                        "<!-- culture_worlds_digest: fnv1a32-"));
}

// A note that the referee moved into a folder of the vault, and one that
// they renamed there, are found by the world's id: each is updated in
// place, no second note is written, and the index links each where it
// now is.  A link to a folder outside and a FIFO are passed over.
TEST_F(WorldsFoldersTest, MovedAndRenamedNotesAreUpdatedInPlace) {
  dir.write("deneb.tab",
            "Name\tHex\tUWP\tSector\nAlpha\t0101\tA788899-C\tDeneb\nBeta\t0902\tB000000-0\tDeneb\n"
            "Gamma\t0103\tC566243-9\tDeneb\n");
  make_folder("v");
  ASSERT_EQ(worlds({"--format=notes", "-o", "v", "deneb.tab"}).status, 0);
  const std::string first_index = dir.read("v/index.md");
  make_folder("v/Played");
  make_folder("v/Played/Old");
  make_folder("outside");
  std::filesystem::rename(dir.file("v/Alpha (Deneb 0101).md"),
                          dir.file("v/Played/Alpha (Deneb 0101).md"));
  std::filesystem::rename(dir.file("v/Beta (Deneb 0902).md"), dir.file("v/Played/Old/Beta.md"));
  // The outside folder holds a copy of Gamma's note, which a link would
  // reach; the FIFO would hang a reader.
  dir.write("outside/Gamma.md", dir.read("v/Gamma (Deneb 0103).md"));
  ASSERT_EQ(symlink("../outside", dir.file("v/Played/linked").c_str()), 0);
  ASSERT_EQ(mkfifo(dir.file("v/Played/pipe.md").c_str(), 0600), 0);
  const std::string mine = "\nLanded at the downport.\n";
  dir.write("v/Played/Alpha (Deneb 0101).md", dir.read("v/Played/Alpha (Deneb 0101).md") + mine);
  change_contact_texts(dir);
  const std::string outside = dir.read("outside/Gamma.md");

  Outcome outcome = worlds({"--format=notes", "-o", "v", "deneb.tab"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err, "");
  make_folder("fresh");
  ASSERT_EQ(worlds({"--format=notes", "-o", "fresh", "deneb.tab"}).status, 0);
  std::set<std::string> notes;
  for (const std::string& name : names_in(dir.file("v")))
    if (name.ends_with(".md")) notes.insert(name);
  EXPECT_EQ(notes, (std::set<std::string>{"index.md", "Gamma (Deneb 0103).md"}));
  EXPECT_EQ(names_in(dir.file("v/Played")),
            (std::set<std::string>{"Alpha (Deneb 0101).md", "Old", "linked", "pipe.md"}));
  EXPECT_EQ(names_in(dir.file("v/Played/Old")), (std::set<std::string>{"Beta.md"}));
  const std::string alpha = dir.read("v/Played/Alpha (Deneb 0101).md");
  EXPECT_EQ(alpha, dir.read("fresh/Alpha (Deneb 0101).md") + mine);
  EXPECT_NE(alpha.find("Contact: Now "), std::string::npos);
  EXPECT_EQ(dir.read("v/Played/Old/Beta.md"), dir.read("fresh/Beta (Deneb 0902).md"));
  EXPECT_EQ(dir.read("outside/Gamma.md"), outside);
  EXPECT_EQ(index_links("v"), (std::vector<std::string>{"- [[Played/Alpha (Deneb 0101)]] A788899-C",
                                                        "- [[Gamma (Deneb 0103)]] C566243-9",
                                                        "- [[Played/Old/Beta]] B000000-0"}));
  for (const std::string& link : index_links("v")) {
    const std::string target = link.substr(4, link.find("]]") - 4);
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.file("v/" + target + ".md"))) << link;
  }
  // Where nothing was moved the names stay as the first run gave them.
  EXPECT_EQ(index_links("fresh").size(), 3U);
  EXPECT_NE(first_index.find("- [[Alpha (Deneb 0101)]] A788899-C\n"), std::string::npos);
}

// What the referee wrote around the run's part, above the heading, below
// the culture and among the front matter's keys, stays byte for byte when
// a new string file changes the culture; an edit inside the part keeps the
// note whole and names it.
TEST_F(WorldsFoldersTest, EditsAroundTheRunsPartAreMerged) {
  dir.write("deneb.tab", "Name\tHex\tUWP\nAlpha\t0101\tA788899-C\nBeta\t0102\tB000000-0\n");
  make_folder("v");
  ASSERT_EQ(worlds({"--format=notes", "-o", "v", "deneb.tab"}).status, 0);
  const std::string note = dir.read("v/Alpha (0101).md");
  const std::size_t closing = note.find("\n---\n") + 1;
  const std::string key = "visited: 1105-042\n";
  const std::string intro = "The party's first port.\n\n";
  const std::string outro = "\n## Sessions\n\n- Met the Archduke.\n";
  dir.write("v/Alpha (0101).md", "---\ntags: [played]\n" + note.substr(4, closing - 4) + key +
                                     "---\n" + intro + note.substr(closing + 4) + outro);
  std::string beta = dir.read("v/Beta (0102).md");
  beta.insert(beta.find("<!-- culture-worlds: end -->"), "Mine.\n");
  dir.write("v/Beta (0102).md", beta);
  change_contact_texts(dir);

  Outcome outcome = worlds({"--format=notes", "-o", "v", "deneb.tab"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err,
            "culture-worlds: v/Beta (0102).md: edited since culture-worlds wrote it, or not one "
            "of its notes; kept\n");
  make_folder("fresh");
  ASSERT_EQ(worlds({"--format=notes", "-o", "fresh", "deneb.tab"}).status, 0);
  const std::string fresh = dir.read("fresh/Alpha (0101).md");
  ASSERT_NE(marked_part(fresh), marked_part(note));
  const std::size_t fresh_closing = fresh.find("\n---\n") + 1;
  EXPECT_EQ(dir.read("v/Alpha (0101).md"), "---\ntags: [played]\n" +
                                               fresh.substr(4, fresh_closing - 4) + key + "---\n" +
                                               intro + fresh.substr(fresh_closing + 4) + outro);
  EXPECT_EQ(dir.read("v/Beta (0102).md"), beta);
}

// The index groups its links under each region and, in it, each subsector
// of a sector's 4 by 4 grid, from an SS column where a list has one.
TEST_F(WorldsFoldersTest, IndexHeadingsFollowRegionsAndSubsectors) {
  dir.write("a.tab",
            "Name\tHex\tUWP\tSector\nCorner\t3240\tA788899-C\tDeneb\nFirst\t0101\tB000000-0\t"
            "Deneb\nEast\t0901\tC566243-9\tDeneb\nSouth\t0811\tX000000-0\tDeneb\n");
  dir.write("b.tab", "Name\tHex\tUWP\tSector\tSS\nHome\t0101\tA788899-C\tRegina\tK\n");
  make_folder("v");
  ASSERT_EQ(worlds({"--format=notes", "-o", "v", "a.tab", "b.tab"}).status, 0);
  const std::string index = dir.read("v/index.md");
  EXPECT_EQ(index.substr(index.find("\n## ")),
            "\n## Deneb\n\n### Subsector A\n\n- [[First (Deneb 0101)]] B000000-0\n"
            "\n### Subsector B\n\n- [[East (Deneb 0901)]] C566243-9\n"
            "\n### Subsector E\n\n- [[South (Deneb 0811)]] X000000-0\n"
            "\n### Subsector P\n\n- [[Corner (Deneb 3240)]] A788899-C\n"
            "\n## Regina\n\n### Subsector K\n\n- [[Home (Regina 0101)]] A788899-C\n");
  EXPECT_NE(index.find("\nbase_seed: 0\n"), std::string::npos);
  EXPECT_NE(index.find("\nworlds: 5\n"), std::string::npos);
}
