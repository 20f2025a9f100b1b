/*
 * Pins the escaping of text, the exact bytes of a page and the rules of its security policy. The
 * page test drives the format in the order that a document needs, begin, the contents entries, the
 * worlds and end, and compares all that reached the screen with a page built from the expected
 * parts.
 */
#include "worlds/html_format.h"

#include <gtest/gtest.h>

#include "worlds/format_test_support.h"

namespace worlds {
namespace {

TEST(HtmlText, EscapesMarkupAndWhatHtmlForbids) {
  struct Case {
    std::string text;
    bool known_utf8;
    std::string html;
  };
  // A true known_utf8 does not let through what HTML forbids: U+0085, U+FDD0 and U+FFFF are well
  // formed and are still replaced.
  const Case cases[] = {
      {"a < b & c > d \"e\" 'f'", true, "a &lt; b &amp; c &gt; d &quot;e&quot; &#39;f&#39;"},
      {"<script>alert(1)</script>", true, "&lt;script&gt;alert(1)&lt;/script&gt;"},
      {"tab\tkept", true, "tab\tkept"},
      {"ctrl \x1a\x01\x7f", true, "ctrl \xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
      {"Ferr\xc3\xa9", false, "Ferr\xc3\xa9"},
      {"bad \xe9", false, "bad \xef\xbf\xbd"},
      {"c1 \xc2\x85", true, "c1 \xef\xbf\xbd"},
      {"nonchar \xef\xb7\x90 \xef\xbf\xbf", true, "nonchar \xef\xbf\xbd \xef\xbf\xbd"},
      {"emoji \xf0\x9f\x8c\x8d", false, "emoji \xf0\x9f\x8c\x8d"},
  };
  for (const Case& c : cases) EXPECT_EQ(html_text(c.text, c.known_utf8), c.html) << c.text;
}

using HtmlFormatTest = FormatTest;

// The contents link to one section per world, in list order; everything
// from the string file and the list is escaped.
TEST_F(HtmlFormatTest, Page) {
  // Two zz0 lines show that the title takes the first only. Just ic4 has a text of its own; the
  // other keys of the culture fall back on x, the text of zz3.
  set_string_file(
      test_support::string_file({":zz0:Cultures & <worlds>", ":zz0:more", ":ic4:a<b", ":zz3:x"}));
  ASSERT_TRUE(strings::build_entry_table());
  culture = Culture{};  // a new string file
  roll_culture(world.profile, 1, culture);
  // Markup in the name, no location, and a profile with an unknown digit but a population of 5, so
  // that only the first mark follows.
  World hostile{"<i>Evil</i>", "", "X00?500-0", 3};
  HtmlFormat format(platform.screen());
  format.begin({});
  format.contents_entry(world, 1);
  format.contents_entry(hostile, 2);
  format.world({world, 1, 1, culture});
  format.world({hostile, 2, 1, culture});
  format.end();
  std::string sections;
  for (int number : {1, 2}) {
    sections += "<section id=\"world-" + std::to_string(number) + "\">\n<h2>" +
                (number == 1 ? "Ferr\xc3\xa9 (0101) X000000-0, with few or no people"
                             : "&lt;i&gt;Evil&lt;/i&gt; X00?500-0, with unknown values") +
                "</h2>\n<p>a&lt;b</p>\n";
    // Starts at 1 because the first key, ic4, gave the paragraph above; the other sixteen give one
    // each.
    for (std::size_t i = 1; i < seed_one_keys.size(); ++i) sections += "<p>x</p>\n";
    sections += "</section>\n";
  }
  const std::string head =
      std::string("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n") +
      "<meta http-equiv=\"Content-Security-Policy\" content=\"" + html_security_policy +
      "\">\n<meta name=\"viewport\" content=\"width=device-width, "
      "initial-scale=1\">\n<title>Cultures &amp; &lt;worlds&gt;</title>\n"
      "<style>" +
      html_style + "</style>\n</head>\n<body>\n";
  EXPECT_EQ(out(),
            head +
                "<nav>\n<ol>\n<li><a href=\"#world-1\">Ferr\xc3\xa9 (0101) X000000-0, with few or "
                "no people</a></li>\n"
                "<li><a href=\"#world-2\">&lt;i&gt;Evil&lt;/i&gt; X00?500-0, with unknown "
                "values</a></li>\n"
                "</ol>\n</nav>\n" +
                sections + "</body>\n</html>\n");
}

TEST(HtmlPolicy, ForbidsScriptsAndOtherSources) {
  const std::string policy = html_security_policy;
  EXPECT_EQ(policy.find("default-src 'none'"), 0u);
  EXPECT_NE(policy.find("style-src 'sha256-"), std::string::npos);
  // Without a script-src of its own in the policy, scripts fall under default-src, which allows
  // none.
  EXPECT_EQ(policy.find("unsafe"), std::string::npos);
  EXPECT_EQ(policy.find("script-src"), std::string::npos);
  EXPECT_NE(std::string(html_style).find("@media print{"), std::string::npos);
  EXPECT_NE(std::string(html_style).find("section{break-before:page"), std::string::npos);
}

}  // namespace
}  // namespace worlds
