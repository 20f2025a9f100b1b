/*
 * Pins the exact text of what a document records of its run: the shown string file, the title,
 * shell words and the command that writes the document again. Whole strings are compared, so the
 * order of options and their quoting are checked along with the wording. Several tests keep
 * changing one settings object, so a later expectation also depends on the assignments above it.
 */
#include "documents/run_facts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace documents {
namespace {

TEST(RunFacts, ShownStringFile) {
  EXPECT_EQ(shown_string_file("culture.str"), "culture.str");
  EXPECT_EQ(shown_string_file("dir/culture.str"), "dir/culture.str");
  EXPECT_EQ(shown_string_file("/usr/share/games/culture/culture.str"), "culture.str");
  // A drive letter with backslashes counts as a path of the machine too, whatever system the test
  // runs on.
  EXPECT_EQ(shown_string_file("C:\\Users\\x\\AppData\\Roaming\\culture\\culture.str"),
            "culture.str");
}

TEST(RunFacts, Title) {
  DocumentOptions settings;
  settings.lists = {"a.tab", "-"};
  EXPECT_EQ(document_title(settings, {}, false), "a.tab, standard input");
  // No lists at all reads the same as a single "-".
  EXPECT_EQ(document_title(DocumentOptions{}, {}, false), "standard input");
  EXPECT_EQ(document_title(settings, {"Deneb"}, false), "Deneb");
  // Three of the four regions are named, which leaves 4 - 3 = 1 to count, in the singular.
  EXPECT_EQ(document_title(settings, {"A", "B", "C", "D"}, false), "A, B, C and 1 more region");
  EXPECT_EQ(document_title(settings, {"A", "B", "C", "D", "E"}, false),
            "A, B, C and 2 more regions");
  // With more_regions set the list given is not the whole, so no number is stated.
  EXPECT_EQ(document_title(settings, {"A", "B", "C", "D"}, true), "A, B, C and more regions");
  settings.title = "The \x1b]0;x\x07 Marches";
  // ESC and BEL each become U+FFFD (EF BF BD) while the printable bytes between them stay, and a
  // set title wins over the region.
  EXPECT_EQ(document_title(settings, {"Deneb"}, false), "The \xef\xbf\xbd]0;x\xef\xbf\xbd Marches");
}

TEST(RunFacts, ShellWords) {
  struct Case {
    const char* text;
    const char* word;
  };
  // An empty word needs '' or a shell would drop it. In single quotes an apostrophe closes the
  // quote, stands escaped and opens it again; in the $'...' form it becomes \x27 and a backslash
  // \x5c. The 2 after \x9b is written \x32 because a C++ hex escape takes in every hex digit that
  // follows it.
  const Case cases[] = {
      {"sector.tsv", "sector.tsv"},
      {"--seed=42", "--seed=42"},
      {"", "''"},
      {"my map.tab", "'my map.tab'"},
      {"it's", "'it'\\''s'"},
      {"$HOME;rm", "'$HOME;rm'"},
      {"Ferr\xc3\xa9.tab", "'Ferr\xc3\xa9.tab'"},
      {"a\x1b]0;b\x07'\\", "$'a\\x1b]0;b\\x07\\x27\\x5c'"},
      // Nothing that would act on a terminal or reorder the line is left.
      {"map\xc2\x9b\x32J\xe2\x80\xaetxt.exe", "$'map\\xc2\\x9b2J\\xe2\\x80\\xaetxt.exe'"},
      {"caf\xe9 \xe2\x80\x8f", "$'caf\\xe9 \\xe2\\x80\\x8f'"},
  };
  for (const Case& c : cases) EXPECT_EQ(shell_word(c.text), c.word) << c.text;
}

TEST(RunFacts, RegeneratingCommand) {
  DocumentOptions settings;
  settings.lists = {"sector.tsv"};
  EXPECT_EQ(regenerating_command(settings, 0), "culture-worlds --seed=0 sector.tsv");
  settings.format = "json";
  settings.profile_column = "UWP";
  settings.title = "Spinward Marches";
  settings.output = "out.json";
  settings.lists = {"-", "-odd name.tab"};
  // The output is set but not named, as names_output is left false. The "--" keeps a list whose
  // name begins with a dash from being read as an option, while "-" stands before it.
  EXPECT_EQ(regenerating_command(settings, 4242),
            "culture-worlds --format=json --seed=4242 --profile-column=UWP "
            "'--title=Spinward Marches' - -- '-odd name.tab'");
}

// What is left out and which columns are shown are recorded with the
// selection; a choice of no column is recorded too.
TEST(RunFacts, CommandRecordsWhatIsLeftOutAndShown) {
  DocumentOptions settings;
  settings.lists = {"sector.tsv"};
  settings.skip_uninhabited = true;
  settings.selection.subsectors = "A";
  settings.columns = std::vector<std::string>{"Zone", "Trade codes"};
  EXPECT_EQ(regenerating_command(settings, 7),
            "culture-worlds --seed=7 --skip-uninhabited --subsector=A '--columns=Zone,Trade codes' "
            "sector.tsv");
  // A list of columns that is set but empty still writes --columns=, unlike columns never set,
  // which write nothing.
  settings.columns = std::vector<std::string>{};
  EXPECT_EQ(regenerating_command(settings, 7),
            "culture-worlds --seed=7 --skip-uninhabited --subsector=A --columns= sector.tsv");
}

// The file of choices is named as a shell word, as the lists are.
TEST(RunFacts, CommandNamesTheChoices) {
  DocumentOptions settings;
  settings.lists = {"sector.tsv"};
  settings.choices = "the referee's.txt";
  EXPECT_EQ(regenerating_command(settings, 3),
            "culture-worlds --seed=3 '--choices=the referee'\\''s.txt' sector.tsv");
  // One control character moves the whole word, option name included, to the $'...' form.
  settings.choices = "c\x1b.txt";
  EXPECT_EQ(regenerating_command(settings, 3),
            "culture-worlds --seed=3 $'--choices=c\\x1b.txt' sector.tsv");
}

}  // namespace
}  // namespace documents
