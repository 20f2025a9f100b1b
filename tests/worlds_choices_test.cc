// Tests of the built culture-worlds with a referee's choices (--choices):
// the chosen aspects in every reading format and the notes, every other
// byte as without them, and files of choices that are refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "process.h"
#include "test_support.h"

namespace {

using test_support::Launch;
using test_support::Outcome;
using test_support::TempDir;

const std::string choices_header = "# culture-worlds choices\nHex\tName\tAspect\tValue\n";

// The value of aspect code in the index-th world of a JSON document.
std::string json_value(const std::string& json, std::size_t index, const std::string& code) {
  std::size_t at = 0;
  for (std::size_t i = 0; i <= index; ++i) at = json.find("\n{\"name\":", at + 1);
  at = json.find("{\"code\":\"" + code + "\"", at);
  at = json.find("\"value\":", at) + 8;
  return json.substr(at, json.find(',', at) - at);
}

// text with its first from replaced by to after start.
std::string replaced(std::string text, const std::string& from, const std::string& to,
                     std::size_t start = 0) {
  const std::size_t at = text.find(from, start);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

class WorldsChoicesTest : public ::testing::Test {
 protected:
  // Each key's one text is the key, so that a document shows the keys.
  WorldsChoicesTest() {
    dir.write("culture.str", test_support::key_echo_file());
    dir.write("w.tsv", "Name\tHex\tUWP\nRegina\t0101\tA788899-C\nFerr\xc3\xa9\t0102\tC73A957-8\n");
  }

  Outcome worlds(std::vector<std::string> arguments) {
    Launch launch{std::move(arguments)};
    launch.program = CULTURE_WORLDS_BINARY;
    return test_support::run_culture_binary(dir.path(), launch);
  }
  std::string written(std::vector<std::string> arguments) {
    Outcome outcome = worlds(std::move(arguments));
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "");
    return outcome.out;
  }

  TempDir dir;
};

// The chosen aspects, and only they, carry their chosen value, key and
// texts and "chosen":true; every other byte is as without choices, the
// command but for its --choices, and the world's seed among them.
TEST_F(WorldsChoicesTest, JsonMarksEveryChosenAspect) {
  const std::string rolled = written({"--format=json", "w.tsv"});
  EXPECT_EQ(rolled.find("chosen"), std::string::npos);
  dir.write("c.txt", choices_header + "0102\tFerr\xc3\xa9\tpm\t10\n0102\tFerr\xc3\xa9\tat\t3\n" +
                         "0102\tFerr\xc3\xa9\tat\t2\n");
  std::string expected = replaced(rolled, "--seed=0 w.tsv", "--seed=0 --choices=c.txt w.tsv");
  const std::size_t second = expected.find("\n{\"name\":\"Ferr");
  for (const auto& [code, value] : {std::pair<std::string, std::string>{"pm", "10"}, {"at", "2"}}) {
    const std::string old = json_value(rolled, 1, code);
    expected = replaced(
        expected,
        "\"value\":" + old + ",\"key\":\"" + code + old + "\",\"texts\":[\"" + code + old + "\"]",
        "\"value\":" + value + ",\"chosen\":true,\"key\":\"" + code + value + "\",\"texts\":[\"" +
            code + value + "\"]",
        second);
  }
  EXPECT_EQ(written({"--format=json", "--choices=c.txt", "w.tsv"}), expected);
}

// Each reading format marks the chosen aspect's first line in its own
// way; the command names the file of choices as a shell word.
TEST_F(WorldsChoicesTest, EachFormatMarksTheChosenLine) {
  dir.write("one.tsv", "Name\tHex\tUWP\nRegina\t0101\tA788899-C\n");
  dir.write("my choices", choices_header + "0101\tRegina\tic\t12\n");
  struct Case {
    const char* format;
    std::string rolled_line;  // with %s for the rolled key
    std::string chosen_line;
    std::string option;  // --choices as the command shows it
  } cases[] = {
      {"text", "\n%s\n", "\nic12 (chosen)\n", "'--choices=my choices'"},
      {"markdown", "\n%s\n", "\nic12 *(chosen)*\n", "'--choices=my choices'"},
      {"html", "<tr><td colspan=\"2\">%s</td></tr>",
       "<tr><td colspan=\"2\">ic12 <em>(chosen)</em></td></tr>", "&#39;--choices=my choices&#39;"},
  };
  const std::string json = written({"--format=json", "one.tsv"});
  const std::string rolled_key = "ic" + json_value(json, 0, "ic");
  for (const Case& c : cases) {
    const std::string format = std::string("--format=") + c.format;
    const std::string rolled = written({format, "one.tsv"});
    const std::string line = replaced(c.rolled_line, "%s", rolled_key);
    std::string expected =
        replaced(rolled, "--seed=0 one.tsv", "--seed=0 " + c.option + " one.tsv");
    // The world's own section comes after any index or map that names it.
    expected = replaced(expected, line, c.chosen_line, expected.rfind("Regina"));
    EXPECT_EQ(written({format, "--choices", "my choices", "one.tsv"}), expected) << c.format;
  }
}

// A world that no list holds is warned of at its first line, and the run
// goes on; a world that the selection leaves out is in the lists.
TEST_F(WorldsChoicesTest, AChoiceForAWorldNotListedIsAWarning) {
  dir.write("c.txt", choices_header + "0102\tFerr\xc3\xa9\tic\t2\n\n0109\tNowhere\tic\t2\n" +
                         "0109\tNowhere\tsm\t2\n0101\t\tic\t2\n");
  Outcome outcome = worlds({"--choices=c.txt", "--hex=0101-0101", "w.tsv"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err,
            "culture-worlds: c.txt:5: no world of the lists has the Hex \"0109\" and the Name "
            "\"Nowhere\"; its choices are not used\n"
            "culture-worlds: c.txt:7: no world of the lists has the Hex \"0101\" and the Name "
            "\"\"; its choices are not used\n");
  EXPECT_EQ(outcome.out.find("(chosen)"), std::string::npos);
}

// A file of choices that is refused writes nothing: no output file, no
// byte on standard output, and each bad line told.
TEST_F(WorldsChoicesTest, AnErrorWritesNothing) {
  struct Case {
    std::string bytes;
    std::string err;
  } cases[] = {
      {choices_header + "0101\tRegina\tic\t13\n0101\tRegina\txx\t2\n",
       "culture-worlds: c.txt:3: the value \"13\" is outside the dice of ic, 2 to 12\n"
       "culture-worlds: c.txt:4: no aspect has the code \"xx\" (" +
           test_support::aspect_codes(" ") + ")\n"},
      {"Hex,Name,Aspect,Value\n0101,Regina,ic,2\n",
       "culture-worlds: c.txt:1: the header is \"Hex,Name,Aspect,Value\", not the tab-separated "
       "Hex, Name, Aspect and Value\n"},
      {"",
       "culture-worlds: c.txt: no header line (the tab-separated Hex, Name, Aspect and Value), "
       "so no choice\n"},
  };
  for (const Case& c : cases) {
    dir.write("c.txt", c.bytes);
    for (const char* format : {"--format=json", "--format=text"}) {
      Outcome outcome = worlds({format, "--choices=c.txt", "-o", "out", "w.tsv"});
      EXPECT_EQ(outcome.status, 1) << c.bytes;
      EXPECT_EQ(outcome.err, c.err);
      EXPECT_FALSE(std::filesystem::exists(dir.file("out"))) << c.bytes;
      outcome = worlds({format, "--choices=c.txt", "w.tsv"});
      EXPECT_EQ(outcome.status, 1);
      EXPECT_EQ(outcome.out, "");
    }
  }
  // The roll tables show no world to choose for.
  Outcome tables = worlds({"--format=tables", "--choices=c.txt"});
  EXPECT_EQ(tables.status, 2);
  EXPECT_EQ(tables.err,
            "culture-worlds: --format=tables writes the string file's aspect tables and takes no "
            "choices\n");
  Outcome missing = worlds({"--choices=none.txt", "w.tsv"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_TRUE(missing.err.starts_with("culture-worlds: cannot read the choices none.txt: "))
      << missing.err;
}

// A file longer than any map's choices is refused by its size, unread.
TEST_F(WorldsChoicesTest, AFileTooLongIsRefused) {
  const std::string line = "0101\tRegina\tic\t2\n";
  dir.write_repeated("big.txt", line, (16u << 20) / line.size() + 1);
  Outcome outcome = worlds({"--choices=big.txt", "-o", "out", "w.tsv"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err,
            "culture-worlds: big.txt: longer than 16 MiB, which no map's choices are\n");
  EXPECT_FALSE(std::filesystem::exists(dir.file("out")));
}

// Notes written again with choices: a note as culture-worlds wrote it
// takes them, the same bytes as in a new folder; what a referee wrote in a
// note is kept.
TEST_F(WorldsChoicesTest, NotesTakeChoicesAndEditedNotesAreKept) {
  for (const char* folder : {"n", "fresh"}) std::filesystem::create_directory(dir.file(folder));
  ASSERT_EQ(worlds({"--format=notes", "-o", "n", "w.tsv"}).status, 0);
  const std::string edited = dir.read("n/Regina (0101).md") + "\nMet the Archduke.\n";
  dir.write("n/Regina (0101).md", edited);
  dir.write("c.txt", choices_header + "0101\tRegina\thl\t18\n0102\tFerr\xc3\xa9\thl\t3\n");
  Outcome outcome = worlds({"--format=notes", "--choices=c.txt", "-o", "n", "w.tsv"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_TRUE(dir.read("n/Regina (0101).md").ends_with("\nMet the Archduke.\n"));
  ASSERT_EQ(worlds({"--format=notes", "--choices=c.txt", "-o", "fresh", "w.tsv"}).status, 0);
  const std::string note = dir.read("n/Ferr\xc3\xa9 (0102).md");
  EXPECT_EQ(note, dir.read("fresh/Ferr\xc3\xa9 (0102).md"));
  EXPECT_NE(note.find("\n  hl: {value: 3, key: \"hl3\", chosen: true}\n"), std::string::npos);
  EXPECT_NE(note.find("\nhl3 *(chosen)*\n"), std::string::npos);
  EXPECT_NE(dir.read("n/index.md").find("--choices=c.txt"), std::string::npos);
}

}  // namespace
