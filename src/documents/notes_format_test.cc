#include "documents/notes_format.h"

#include <gtest/gtest.h>

#include "documents/format_test_support.h"

namespace worlds {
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
  for (const std::string& key : keys_from_seed_one)
    aspects += "  " + key.substr(0, 2) + ": {value: " + key.substr(2) + ", key: \"" + key + "\"}\n";
  std::string body;
  for (const std::string& key : keys_from_seed_one) body += "\n" + key + "\n";
  const std::string digest_line = note.substr(note.find("culture_worlds_digest: "));
  EXPECT_EQ(note,
            "---\nname: \"Ferr\xc3\xa9 \\\"#1\\\"\"\nlocation: \"0101\"\nregion: \"Deneb\"\n"
            "profile: \"X000000-0\"\nworld_seed: 61458\nbase_seed: 7\nstring_file: "
            "\"culture.str\"\naspects:\n" +
                aspects + "columns: {\"Bases\": \"N\", \"Zone\": \"\"}\n" +
                digest_line.substr(0, digest_line.find('\n') + 1) +
                "---\n# Ferr\xc3\xa9 \"\\#1\" (Deneb 0101) X000000-0, with few or no people\n"
                "\nBases: N\n" +
                body);
  EXPECT_TRUE(digest_line.starts_with("culture_worlds_digest: \"fnv1a32-"));
  EXPECT_TRUE(note_is_as_written(note));

  const std::string index = notes.index_note();
  EXPECT_TRUE(index.starts_with("---\ntitle: \"Deneb \\\"1\\\"\"\nbase_seed: \"7\"\n")) << index;
  EXPECT_TRUE(index.ends_with("---\n# Deneb \"1\"\n\n- [[Ferr\xc3\xa9 (Deneb 0101)]] X000000-0\n"))
      << index;
  EXPECT_TRUE(note_is_as_written(index));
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
  EXPECT_TRUE(note.starts_with(
      "---\nname: \"a\\uffff\\ufffe\\ufdd0\\U0001fffe\\U0010ffff\\u2028\\u2029\\ufeff"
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
  front.replace(front.find("base_seed: 7"), 12, "base_seed: 8");
  EXPECT_FALSE(note_is_as_written(front));
  std::string no_digest = note;
  no_digest.erase(no_digest.find("culture_worlds_digest"),
                  no_digest.find('\n', no_digest.find("culture_worlds_digest")) -
                      no_digest.find("culture_worlds_digest") + 1);
  EXPECT_FALSE(note_is_as_written(no_digest));
  EXPECT_FALSE(note_is_as_written(""));
  EXPECT_FALSE(note_is_as_written("# my own notes\n"));
}

}  // namespace
}  // namespace worlds
