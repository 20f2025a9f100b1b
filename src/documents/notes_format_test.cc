#include "documents/notes_format.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

#include "documents/format_test_support.h"
#include "engine/fnv1a.h"

namespace documents {
namespace {

using NotesFormatTest = FormatTest;

// Front matter that YAML reads back exactly, whatever the names hold,
// then the heading, the other columns in a line and a paragraph per text;
// the index links each world by its note's name.
TEST_F(NotesFormatTest, NoteAndIndex) {
  DocumentInfo info{7, "culture.str", true, "Deneb \"1\"", "culture-worlds --seed=7 d.tab",
                    1, true};
  NotesFormat notes(info);
  World listed = world;
  listed.name = "Ferr\xc3\xa9 \"#1\"";
  listed.region = "Deneb";
  listed.columns = {{"Bases", "N"}, {"Zone", ""}};
  const std::string note =
      notes.world_note({listed, 1, 61458, culture}, "Ferr\xc3\xa9 (Deneb 0101)");
  std::string aspects;
  std::string flat;
  for (const std::string& key : keys_from_seed_one) {
    aspects += "  " + key.substr(0, 2) + ": {value: " + key.substr(2) + ", key: \"" + key + "\"}\n";
    flat += "\"" + key.substr(0, 2) + "\": \"" + key + "\"\n";
  }
  std::string body;
  for (const std::string& key : keys_from_seed_one) body += "\n" + key + "\n";
  const std::string digest_line = note.substr(note.find("culture_worlds_digest: "));
  EXPECT_EQ(note,
            "---\nculture_worlds_id: \"" + world_id(listed) +
                "\"\nname: \"Ferr\xc3\xa9 \\\"#1\\\"\"\nlocation: \"0101\"\nregion: \"Deneb\"\n"
                "profile: \"X000000-0\"\nworld_seed: 61458\nbase_seed: 7\nstring_file: "
                "\"culture.str\"\naspects:\n" +
                aspects + "columns: {\"Bases\": \"N\", \"Zone\": \"\"}\n" + flat +
                "\"Bases\": \"N\"\n\"Zone\": \"\"\n" +
                digest_line.substr(0, digest_line.find('\n') + 1) +
                "---\n<!-- culture-worlds: begin -->\n"
                "# Ferr\xc3\xa9 \"\\#1\" (Deneb 0101) X000000-0, with few or no people\n"
                "\nBases: N\n" +
                body + "\n<!-- culture-worlds: end -->\n");
  EXPECT_TRUE(digest_line.starts_with("culture_worlds_digest: \"fnv1a32-"));
  EXPECT_TRUE(note_is_as_written(note));
  EXPECT_EQ(note_world_id(note), world_id(listed));

  const std::string index = notes.index_note();
  EXPECT_TRUE(index.starts_with("---\ntitle: \"Deneb \\\"1\\\"\"\nbase_seed: 7\n")) << index;
  EXPECT_NE(index.find("\nworlds: 1\n"), std::string::npos) << index;
  EXPECT_TRUE(
      index.ends_with("---\n# Deneb \"1\"\n\n## Deneb\n\n### Subsector A\n\n"
                      "- [[Ferr\xc3\xa9 (Deneb 0101)]] X000000-0\n"))
      << index;
  EXPECT_TRUE(note_is_as_written(index));
}

// A world's id hangs on its region, location and name alone: the same for
// another profile or other columns, another for another place or name.
TEST_F(NotesFormatTest, IdsFollowWhatTheSeedComesFrom) {
  World other = world;
  other.profile = "A788899-C";
  other.columns = {{"Zone", "R"}};
  EXPECT_EQ(world_id(other), world_id(world));
  EXPECT_TRUE(world_id(world).starts_with("w"));
  EXPECT_EQ(world_id(world).size(), 17U);
  for (auto change : {+[](World& w) { w.region = "Deneb"; }, +[](World& w) { w.location = "0102"; },
                      +[](World& w) { w.name = "Regina"; }}) {
    other = world;
    change(other);
    EXPECT_NE(world_id(other), world_id(world));
  }
}

// Each aspect's label and each column is a property of its own; a column
// whose heading is a key already taken, in any case, gets the lowest free
// number, and a label that is one of the note's own keys gets one too.
TEST_F(NotesFormatTest, FlatPropertiesAreUniqueKeys) {
  DocumentInfo info{7, "culture.str", true, "t", "c", 1, false};
  NotesFormat notes(info);
  World listed = world;
  listed.columns = {{"Zone", "A"}, {"IC", "x"}, {"Name", "y"}, {"ic 2", "z"}, {"PBG", "703"}};
  const std::string note = notes.world_note({listed, 1, 1, culture}, "n");
  const std::string flat =
      "\"Zone\": \"A\"\n\"IC 2\": \"x\"\n\"Name 2\": \"y\"\n"
      "\"ic 2 2\": \"z\"\n\"PBG\": \"703\"\nculture_worlds_digest";
  EXPECT_NE(note.find("\n\"" + test_support::last_aspect_code() + "\": \"" +
                      keys_from_seed_one.back() + "\"\n" + flat),
            std::string::npos)
      << note;
  EXPECT_NE(note.find("\n\"ic\": \"" + keys_from_seed_one.front() + "\"\n"), std::string::npos);
}

// The index groups its links by region, in the order the regions come,
// and in each by subsector, from an SS column where the world has one,
// else from its location; worlds without either come last.
TEST_F(NotesFormatTest, IndexGroupsByRegionAndSubsector) {
  DocumentInfo info{7, "culture.str", true, "t", "c", 4, true};
  NotesFormat notes(info);
  World spinward = world;
  spinward.region = "Spinward";
  spinward.location = "0911";  // subsector F
  World deneb = world;
  deneb.region = "Deneb";
  World lettered = deneb;
  lettered.location = "0102";
  lettered.columns = {{"ss", "p"}};
  World nowhere = deneb;
  nowhere.location = "";
  notes.world_note({spinward, 1, 1, culture}, "S");
  notes.world_note({nowhere, 2, 1, culture}, "N");
  notes.world_note({lettered, 3, 1, culture}, "P");
  notes.world_note({deneb, 4, 1, culture}, "A");
  const std::string index = notes.index_note();
  EXPECT_TRUE(
      index.ends_with("# t\n\n## Spinward\n\n### Subsector F\n\n- [[S]] X000000-0\n"
                      "\n## Deneb\n\n### Subsector A\n\n- [[A]] X000000-0\n"
                      "\n### Subsector P\n\n- [[P]] X000000-0\n"
                      "\n### No subsector\n\n- [[N]] X000000-0\n"))
      << index;
}

// A later run's note merged over the one there: the marked part is the
// run's, every byte of the referee's around it stays; an edit inside the
// marked part, or of a note without it, keeps the note whole.
TEST_F(NotesFormatTest, MergesKeepTheRefereesLines) {
  DocumentInfo info{7, "culture.str", true, "t", "c", 1, false};
  NotesFormat notes(info);
  const std::string old_note = notes.world_note({world, 1, 1, culture}, "n");
  World changed = world;
  changed.columns = {{"Zone", "R"}};
  const std::string fresh = notes.world_note({changed, 1, 1, culture}, "n");
  ASSERT_NE(old_note, fresh);
  // The note there with text inserted at a place.
  auto with = [&old_note](std::size_t at, std::string_view text) {
    std::string note = old_note;
    return note.insert(at, text);
  };
  const std::size_t closing = old_note.find("\n---\n") + 1;
  const std::size_t begin = old_note.find("<!-- culture-worlds: begin -->\n");
  const std::string fresh_owned = fresh.substr(4, fresh.find("\n---\n") - 3);
  const std::string fresh_marked = fresh.substr(fresh.find("<!-- culture-worlds: begin"));
  const std::string own_key = "seen: 1105-123\n";
  const std::string intro = "My own intro.\n";
  const std::string outro = "\n## Sessions\n\nMet the Archduke.\n";
  struct Case {
    const char* what;
    std::string there;
    std::optional<std::string> merged;
  };
  const Case cases[] = {
      {"untouched", old_note, fresh},
      {"lines before and after", with(closing + 4, intro) + outro,
       "---\n" + fresh_owned + "---\n" + intro + fresh_marked + outro},
      {"keys added before and after the run's", with(closing, own_key).insert(4, "tags: [a]\n"),
       "---\ntags: [a]\n" + fresh_owned + own_key + "---\n" + fresh_marked},
      {"an edit inside the marked part", with(begin + 33, "The "), std::nullopt},
      {"an edit of an owned key", with(old_note.find("world_seed: ") + 12, "1"), std::nullopt},
      {"markers removed", old_note.substr(0, begin) + "# My world\n", std::nullopt},
      {"another world's note", notes.world_note({changed, 1, 1, culture}, "n", "w0"), std::nullopt},
      {"no note of culture-worlds", "# My world\n", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(merged_note(c.there, fresh), c.merged) << c.what;
  EXPECT_EQ(merged_note(fresh, fresh), fresh);
}

// A note of an earlier run, without the marked part, is replaced only
// while it is exactly as written.
TEST_F(NotesFormatTest, NotesWithoutMarkersKeepTheOldRule) {
  DocumentInfo info{7, "culture.str", true, "t", "c", 1, false};
  NotesFormat notes(info);
  const std::string fresh = notes.world_note({world, 1, 1, culture}, "n");
  const std::string index = notes.index_note();
  EXPECT_EQ(merged_note(index, fresh), fresh);
  EXPECT_EQ(merged_note(index + "Mine.\n", fresh), std::nullopt);
}

// What YAML cannot hold as it is, or reads as a line break in a quoted
// scalar, is escaped in YAML's own terms, so that the text reads back
// exactly; the rest of the text goes as it is.
TEST_F(NotesFormatTest, FrontMatterHoldsOnlyWhatYamlTakes) {
  DocumentInfo info{7, "culture.str", true, "T\x7f\xc2\x85\xef\xbf\xbf\xff", "c", 1, false};
  NotesFormat notes(info);
  World listed = world;
  // U+FFFF, U+FFFE, U+FDD0, U+1FFFE, U+10FFFF, U+2028, U+2029, U+FEFF, then
  // U+FFFD and an emoji, which stay.
  listed.name =
      "a\xef\xbf\xbf\xef\xbf\xbe\xef\xb7\x90\xf0\x9f\xbf\xbe\xf4\x8f\xbf\xbf"
      "\xe2\x80\xa8\xe2\x80\xa9\xef\xbb\xbf\xef\xbf\xbd\xf0\x9f\x8c\x8d";
  const std::string note = notes.world_note({listed, 1, 1, culture}, "a (0101)");
  EXPECT_TRUE(
      note.substr(note.find("\nname: "))
          .starts_with("\nname: \"a\\uffff\\ufffe\\ufdd0\\U0001fffe\\U0010ffff\\u2028\\u2029\\ufeff"
                       "\xef\xbf\xbd\xf0\x9f\x8c\x8d\"\n"))
      << note;
  EXPECT_TRUE(note_is_as_written(note));
  EXPECT_TRUE(
      notes.index_note().starts_with("---\ntitle: \"T\\u007f\\u0085\\uffff\xef\xbf\xbd\"\n"))
      << notes.index_note();
}

// A note that a referee has touched anywhere, or one without the digest,
// is no longer as written.
TEST_F(NotesFormatTest, EditedNotesAreTold) {
  DocumentInfo info{7, "culture.str", true, "t", "c", 1, false};
  NotesFormat notes(info);
  const std::string note = notes.world_note({world, 1, 1, culture}, "Ferr\xc3\xa9 (0101)");
  ASSERT_TRUE(note_is_as_written(note));
  std::string edited = note;
  edited.insert(edited.size() - 1, " The party arrived here in 1105.");
  EXPECT_FALSE(note_is_as_written(edited));
  std::string front = note;
  // Twelve is the length of "base_seed: 7", so one digit changes and the note keeps its size.
  front.replace(front.find("base_seed: 7"), 12, "base_seed: 8");
  EXPECT_FALSE(note_is_as_written(front));
  std::string no_digest = note;
  // Removes the whole line with its line feed, leaving just the text that was hashed; the check
  // still fails because there is no digest to compare.
  no_digest.erase(no_digest.find("culture_worlds_digest"),
                  no_digest.find('\n', no_digest.find("culture_worlds_digest")) -
                      no_digest.find("culture_worlds_digest") + 1);
  EXPECT_FALSE(note_is_as_written(no_digest));
  EXPECT_FALSE(note_is_as_written(""));
  EXPECT_FALSE(note_is_as_written("# my own notes\n"));
}

// A map's digest is a comment after its declaration over every other byte:
// a map as written is told apart from one touched anywhere, or cut short.
TEST(MapDigest, TellsAMapAsWritten) {
  const std::string svg = "<?xml version=\"1.0\"?>\n<svg><text>0101</text></svg>\n";
  const std::string map = map_with_digest(svg);
  char digits[9];
  std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(engine::fnv1a(svg)));
  EXPECT_EQ(map, "<?xml version=\"1.0\"?>\n<!-- culture_worlds_digest: fnv1a32-" +
                     std::string(digits) + " -->\n<svg><text>0101</text></svg>\n");
  EXPECT_TRUE(map_is_as_written(map));
  for (const std::string& touched :
       {svg, map.substr(0, map.size() - 1), std::string(map).replace(map.find("0101"), 4, "0102"),
        std::string(map).replace(map.find(digits), 8, "00000000"), map.substr(0, map.find(" -->")),
        std::string(), std::string("\n")})
    EXPECT_FALSE(map_is_as_written(touched)) << touched;
}

}  // namespace
}  // namespace documents
