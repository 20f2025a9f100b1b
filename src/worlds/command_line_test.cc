/*
 * Tests parse_command_line from outside, through a helper that builds argv and returns either the
 * settings or the problem's text. The cases cover values attached and in the next argument,
 * defaults, repeated options, the end of options and the exact wording of failures. Tests that go
 * on to read several settings first assert an empty problem, since a failed parse leaves the
 * settings at their defaults.
 */
#include "worlds/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace worlds {
namespace {

// The settings read, or what is wrong with the command line.
struct CommandLine {
  Settings settings;
  // Empty when the command line was read without a problem.
  std::string problem;
};

// The name put first stands for argv[0], which the reader skips; without it the first argument
// under test would be lost. The pointers are into arguments, which lives until the call is over.
CommandLine parse(std::vector<std::string> arguments) {
  std::vector<const char*> argv{"culture-worlds"};
  for (const std::string& a : arguments) argv.push_back(a.c_str());
  engine::Result<Settings> line = parse_command_line(static_cast<int>(argv.size()), argv.data());
  if (!line) return {{}, line.error()};
  return {*line, {}};
}

TEST(CommandLine, Options) {
  CommandLine line = parse({"--format=json", "--seed=42", "--output=out.json",
                            "--profile-column=UWP", "--title=Deneb", "a.tsv", "-", "b.tsv"});
  ASSERT_EQ(line.problem, "");
  EXPECT_EQ(line.settings.format, "json");
  EXPECT_EQ(line.settings.seed, 42);
  EXPECT_EQ(line.settings.output, "out.json");
  EXPECT_EQ(line.settings.profile_column, "UWP");
  EXPECT_EQ(line.settings.title, "Deneb");
  // A lone "-" is kept among the lists, in its place.
  EXPECT_EQ(line.settings.lists, (std::vector<std::string>{"a.tsv", "-", "b.tsv"}));
}

TEST(CommandLine, Choices) {
  EXPECT_EQ(parse({"a.tsv"}).settings.choices, "");
  EXPECT_EQ(parse({"--choices=c.txt", "a.tsv"}).settings.choices, "c.txt");
  // The "-" is taken as the value of the first --choices, not as a list, and the later d.txt
  // replaces it.
  EXPECT_EQ(parse({"--choices", "-", "--choices", "d.txt"}).settings.choices, "d.txt");
}

// The last --subsector and --hex count; every --where adds a test.
TEST(CommandLine, Selection) {
  CommandLine line =
      parse({"--subsector=A", "--subsector", "cb", "--hex=0101-0810", "--where=Zone=A", "--where",
             "allegiance=ImDd,ImDc", "--skip-unknown", "a.tsv"});
  ASSERT_EQ(line.problem, "");
  const documents::Selection& selection = line.settings.selection;
  // "cb" replaces the earlier A, and comes back in capitals and in the order of the alphabet.
  EXPECT_EQ(selection.subsectors, "BC");
  ASSERT_TRUE(selection.hexes);
  // The last two digits of 0810 are the row, 10.
  EXPECT_EQ(selection.hexes->last_row, 10);
  ASSERT_EQ(selection.where.size(), 2u);
  // The heading keeps the case it was typed in, and the commas part the values.
  EXPECT_EQ(selection.where[1].heading, "allegiance");
  EXPECT_EQ(selection.where[1].values, (std::vector<std::string>{"ImDd", "ImDc"}));
  EXPECT_TRUE(selection.skip_unknown);
  EXPECT_TRUE(parse({"a.tsv"}).settings.selection.empty());
}

TEST(CommandLine, ValuesInTheNextArgument) {
  CommandLine line = parse({"--format", "json", "--seed", "42", "-o", "out.json",
                            "--profile-column", "UWP", "--title", "Deneb", "a.tsv"});
  ASSERT_EQ(line.problem, "");
  EXPECT_EQ(line.settings.format, "json");
  EXPECT_EQ(line.settings.seed, 42);
  EXPECT_EQ(line.settings.output, "out.json");
  EXPECT_EQ(line.settings.profile_column, "UWP");
  EXPECT_EQ(line.settings.title, "Deneb");
  EXPECT_EQ(line.settings.lists, (std::vector<std::string>{"a.tsv"}));
  // The later "-" replaces out.md and is stored as an empty name, which stands for standard
  // output.
  EXPECT_EQ(parse({"-oout.md", "--output", "-"}).settings.output, "");
  EXPECT_EQ(parse({"-oout.md"}).settings.output, "out.md");
  // A value is taken as it is, even one that looks like an option.
  EXPECT_EQ(parse({"--output", "--format=json"}).settings.output, "--format=json");
}

TEST(CommandLine, DefaultsAndLaterOptionsWin) {
  CommandLine line = parse({});
  EXPECT_EQ(line.settings.format, "text");
  EXPECT_FALSE(line.settings.seed);
  EXPECT_TRUE(line.settings.lists.empty());
  // The "--" makes --format=x a list's name, so that markdown, the last format before it, stands
  // and the unknown x raises no problem.
  line = parse({"--format=html", "--format=markdown", "--", "--format=x", "-y"});
  ASSERT_EQ(line.problem, "");
  EXPECT_EQ(line.settings.format, "markdown");
  EXPECT_EQ(line.settings.lists, (std::vector<std::string>{"--format=x", "-y"}));
  EXPECT_TRUE(parse({"--help"}).settings.help);
  EXPECT_TRUE(parse({"--version"}).settings.version);
  EXPECT_FALSE(line.settings.skip_uninhabited);
  EXPECT_TRUE(parse({"--skip-uninhabited", "a.tsv"}).settings.skip_uninhabited);
  for (const char* format : {"text", "markdown", "html", "json", "tables"})
    EXPECT_EQ(parse({std::string("--format=") + format}).problem, "") << format;
}

// --columns names headings between commas, empty names none; the last
// --columns counts, and --columns= chooses no column.
TEST(CommandLine, Columns) {
  // Without the option columns is not set at all, unlike the empty list that --columns= gives in
  // the cases below.
  EXPECT_FALSE(parse({"a.tsv"}).settings.columns);
  using Names = std::vector<std::string>;
  struct Case {
    std::vector<std::string> arguments;
    // The names expected, in the order typed.
    Names columns;
  };
  const Case cases[] = {
      {{"--columns=Zone,remarks"}, {"Zone", "remarks"}},
      {{"--columns", "Trade codes,,Bases,"}, {"Trade codes", "Bases"}},
      {{"--columns=Zone", "--columns=Bases"}, {"Bases"}},
      {{"--columns="}, {}},
      {{"--columns", ""}, {}},
  };
  for (const Case& c : cases) {
    CommandLine line = parse(c.arguments);
    ASSERT_EQ(line.problem, "") << c.arguments[0];
    // Must stop the test here, as the next line reads through columns.
    ASSERT_TRUE(line.settings.columns) << c.arguments[0];
    EXPECT_EQ(*line.settings.columns, c.columns) << c.arguments[0];
  }
  // With no argument after it the option lacks a value, which is a problem; an empty argument, as
  // in the last case above, is a choice of no column.
  EXPECT_EQ(parse({"--columns"}).problem, "--columns needs a value, as in --columns=Zone,Bases");
}

TEST(CommandLine, Problems) {
  struct Case {
    std::vector<std::string> arguments;
    // The whole message expected, or empty where the arguments must be accepted.
    std::string problem;
  };
  // The messages are compared in full, so a change of wording, of an example in value_options or
  // of the registered formats must be made here too. The case --hex=0101 expects no problem: a
  // single location is accepted. A bare -o is reported under the name --output, and --Format=json
  // without its value, because the name is cut at the "=" before it is looked up.
  const Case cases[] = {
      {{"--format=pdf"},
       "--format=pdf: no such format (text, markdown, html, json, tables or notes)"},
      {{"--format"}, "--format needs a value, as in --format=json"},
      {{"--output="}, "--output needs a value, as in --output=NAME"},
      {{"--seed=65536"}, "--seed=\"65536\": larger than 65535"},
      {{"--seed=-1"}, "--seed=\"-1\": not a decimal number from 0 to 65535"},
      {{"--seed"}, "--seed needs a value, as in --seed=42"},
      {{"-o"}, "--output needs a value, as in --output=NAME"},
      {{"--output", ""}, "--output needs a value, as in --output=NAME"},
      {{"--seed", "x"}, "--seed=\"x\": not a decimal number from 0 to 65535"},
      {{"--help=x"}, "--help takes no value"},
      {{"--skip-uninhabited=yes"}, "--skip-uninhabited takes no value"},
      {{"--skip-unknown=yes"}, "--skip-unknown takes no value"},
      {{"--subsector=AZ"}, "--subsector=\"AZ\": subsectors are letters from A to P"},
      {{"--subsector="}, "--subsector needs a value, as in --subsector=C"},
      {{"--hex=0101"}, ""},
      {{"--hex=1-8"},
       "--hex=\"1-8\": a rectangle of locations is two of four digits, as in 0101-0810"},
      {{"--where=Zone"}, "--where=\"Zone\": a test is COLUMN=VALUE, as in --where=Zone=A"},
      {{"--where"}, "--where needs a value, as in --where=Zone=A"},
      {{"--choices="}, "--choices needs a value, as in --choices=FILE"},
      {{"--choices"}, "--choices needs a value, as in --choices=FILE"},
      {{"--frobnicate"}, "unknown option \"--frobnicate\"; see culture-worlds --help"},
      {{"-u"}, "unknown option \"-u\"; see culture-worlds --help"},
      {{"a.tsv", "--Format=json"}, "unknown option \"--Format\"; see culture-worlds --help"},
  };
  // The expected message labels a failing case.
  for (const Case& c : cases) EXPECT_EQ(parse(c.arguments).problem, c.problem) << c.problem;
}

}  // namespace
}  // namespace worlds
