/*
 * Checks the escaping of single lines first, then whole pages that MarkdownFormat writes to the
 * fixture's screen. A page is made by begin, one call of world per world, and end, in that order.
 * The expected pages are spelled out with their blank lines, because these separate the Markdown
 * blocks.
 */
#include "documents/markdown_format.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "documents/format_test_support.h"
#include "strings/locate.h"

namespace documents {
namespace {

// Some characters are escaped wherever they stand, such as "#", others only as the first of the
// line, so "===" gets one backslash and "a-b" none. A "." or ")" is escaped when only digits come
// before it: "1.5 litres" is, though it is no list item, and "in 1. place" is not.
TEST(MarkdownLine, EscapesWhatMarkdownWouldRead) {
  struct Case {
    std::string text;
    std::string markdown;
  };
  const Case cases[] = {
      {"Contact: Wary; a sponsor (local) is needed.",
       "Contact: Wary; a sponsor (local) is needed."},
      {"*bold* _it_ `code` [link](x) <b> &amp; ~s~ a|b \\",
       "\\*bold\\* \\_it\\_ \\`code\\` \\[link\\](x) \\<b\\> \\&amp; \\~s\\~ a\\|b \\\\"},
      {"# heading", "\\# heading"},
      {"a # b #", "a \\# b \\#"},
      {"- item", "\\- item"},
      {"+ item", "\\+ item"},
      {"> quote", "\\> quote"},
      {"===", "\\==="},
      {"---", "\\---"},
      {"1. first", "1\\. first"},
      {"12) twelfth", "12\\) twelfth"},
      {"1.5 litres", "1\\.5 litres"},
      {"in 1. place", "in 1. place"},
      {"a-b + c = d", "a-b + c = d"},
      {"  Contact, Station", "&#32;&#32;Contact, Station"},
      {"\tindented   ", "&#9;indented&#32;&#32;&#32;"},
      {"    code?", "&#32;&#32;&#32;&#32;code?"},
      {"Ferr\xc3\xa9", "Ferr\xc3\xa9"},
  };
  for (const Case& c : cases) EXPECT_EQ(markdown_line(c.text, true), c.markdown) << c.text;
  // With known_utf8 false each sequence is checked, and the lone e9 becomes U+FFFD, which is ef bf
  // bd in UTF-8.
  EXPECT_EQ(markdown_line("bad \xe9", false), "bad \xef\xbf\xbd");
}

using MarkdownFormatTest = FormatTest;

TEST_F(MarkdownFormatTest, AHeadingPerWorldAndAParagraphPerLine) {
  set_string_file(
      test_support::string_file({":ic4:*Contact*", ":ic4:two\nlines", ":ic4:", ":zz3:other"}));
  ASSERT_TRUE(strings::load_string_file(file, platform));
  culture = Culture{file};  // a new string file
  roll_world_culture(world.profile, 1, culture);
  MarkdownFormat format(platform.screen());
  format.begin({7, "culture.str", true, "*Deneb*", "culture-worlds --seed=7 d_1.tab", 2, false});
  format.world({world, 1, 1, culture});
  // Without a name or a hex, the heading is the profile and its remarks alone.
  World nameless{"", "", "?000000-0", 3};
  format.world({nameless, 2, 1, culture});
  format.end();
  // The first key is ic4: its first text is escaped, the one with an LF makes two paragraphs and
  // the empty one none. The other keys have no entry, so each gives the zz3 text, "other".
  std::string body = "\n\\*Contact\\*\n\ntwo\n\nlines\n";
  for (std::size_t i = 1; i < keys_from_seed_one.size(); ++i) body += "\nother\n";
  EXPECT_EQ(out(),
            "# \\*Deneb\\*\n\n- Base seed: 7\n- String file: culture.str\n- Worlds: 2\n- Command: "
            "culture-worlds --seed=7 d\\_1.tab\n\n## Ferr\xc3\xa9 (0101) X000000-0, with few or no "
            "people\n" +
                body + "\n## ?000000-0, with unknown values and few or no people\n" + body);
}

// The world's other columns that hold something follow its heading as a
// list, in the list's order or in --columns' order, escaped as the heading
// is; --columns= shows none.
TEST_F(MarkdownFormatTest, FactsAsAListUnderTheHeading) {
  // The empty Zone must be left out. The escape byte is first made visible as \x1b, whose
  // backslash is then escaped in turn. Heading and value are joined before escaping, so "- 1."
  // stands in mid-line and stays as it is.
  world.columns = {{"Remarks", "*Ag* <Ri>"}, {"Zone", ""}, {"Bases", "\x1b N"}, {"#", "- 1."}};
  using Names = std::vector<std::string>;
  struct Case {
    std::optional<Names> chosen;
    std::string facts;
  };
  const Case cases[] = {
      {std::nullopt, "\n- Remarks: \\*Ag\\* \\<Ri\\>\n- Bases: \\\\x1b N\n- \\#: - 1.\n"},
      {Names{"bases", "Zone", "REMARKS"}, "\n- Bases: \\\\x1b N\n- Remarks: \\*Ag\\* \\<Ri\\>\n"},
      {Names{}, ""},
  };
  std::string body;
  for (const std::string& key : keys_from_seed_one) body += "\n" + key + "\n";
  for (const Case& c : cases) {
    out().clear();
    MarkdownFormat format(platform.screen());
    DocumentInfo info{7, "culture.str", true, "Deneb", "culture-worlds d.tab", 1, false};
    // A null pointer shows every filled column, while a pointer to an empty vector shows none. The
    // format keeps the pointer after begin, so the names must outlive it, as those in cases do.
    info.columns = c.chosen ? &*c.chosen : nullptr;
    format.begin(info);
    format.world({world, 1, 1, culture});
    format.end();
    const std::string& page = out();
    EXPECT_EQ(page.substr(page.find("\n## ")),
              "\n## Ferr\xc3\xa9 (0101) X000000-0, with few or no people\n" + c.facts + body);
  }
}

}  // namespace
}  // namespace documents
