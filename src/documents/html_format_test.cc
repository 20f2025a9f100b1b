#include "documents/html_format.h"

#include <gtest/gtest.h>

#include "documents/format_test_support.h"

namespace worlds {
namespace {

TEST(HtmlText, EscapesMarkupAndWhatHtmlForbids) {
  struct Case {
    std::string text;
    bool known_utf8;
    std::string html;
  };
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
      {"bidi \xe2\x80\xae\xe2\x81\xa7\xe2\x80\x8f\xe2\x80\xa9", false,
       "bidi &#x202E;&#x2067;&#x200F;&#x2029;"},
  };
  for (const Case& c : cases) EXPECT_EQ(html_text(c.text, c.known_utf8), c.html) << c.text;
}

using HtmlFormatTest = FormatTest;

// A cover with the run's facts, an index that links each world by the
// first field it has, and a section per world with a row per line of its
// culture, the label split off where the line has one; everything from
// the string file and the list is escaped.
TEST_F(HtmlFormatTest, Page) {
  set_string_file(
      test_support::string_file({":zz0:Cultures & <worlds>", ":zz0:more", ":ic4:Contact: a<b",
                                 ":ic4:no label", ":zz3:Lack: x"}));
  ASSERT_TRUE(file.load());
  culture = Culture{file};  // a new string file
  roll_culture(world.profile, 1, culture);
  const World worlds[] = {world,
                          {"<i>Evil</i>", "", "X00?500-0", 3},
                          {"", "0102", "X000000-0", 4, "Deneb"},
                          {"", "", "X000000-0", 5}};
  HtmlFormat format(platform.screen());
  format.begin(
      {4242, "dir/<c\xe9>.str", true, "Cultures & <worlds>", "culture-worlds 'a b'", 4, true});
  for (std::size_t i = 0; i < 4; ++i) format.contents_entry(worlds[i], i + 1);
  for (std::size_t i = 0; i < 4; ++i) format.world({worlds[i], i + 1, 1, culture});
  format.end();
  const std::string head =
      std::string("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n") +
      "<meta http-equiv=\"Content-Security-Policy\" content=\"" + html_security_policy +
      "\">\n<meta name=\"viewport\" content=\"width=device-width, "
      "initial-scale=1\">\n<title>Cultures &amp; &lt;worlds&gt;</title>\n"
      "<style>" +
      html_style + "</style>\n</head>\n<body>\n";
  const std::string cover =
      "<main>\n<header>\n<h1>Cultures &amp; &lt;worlds&gt;</h1>\n<dl>\n"
      "<dt>Base seed</dt><dd>4242</dd>\n"
      "<dt>String file</dt><dd>dir/&lt;c\xef\xbf\xbd&gt;.str</dd>\n"
      "<dt>Worlds</dt><dd>4</dd>\n"
      "<dt>Command</dt><dd>culture-worlds &#39;a b&#39;</dd>\n</dl>\n</header>\n";
  const std::string index =
      "<nav aria-label=\"Index\">\n<table>\n<thead>\n"
      "<tr><th scope=\"col\">Name</th><th scope=\"col\">Location</th>"
      "<th scope=\"col\">Profile</th><th scope=\"col\">Region</th></tr>\n</thead>\n<tbody>\n"
      "<tr><td><a href=\"#world-1\"><bdi>Ferr\xc3\xa9</bdi></a></td><td><bdi>0101</bdi></td>"
      "<td><bdi>X000000-0</bdi></td><td></td></tr>\n"
      "<tr><td><a href=\"#world-2\"><bdi>&lt;i&gt;Evil&lt;/i&gt;</bdi></a></td><td></td>"
      "<td><bdi>X00?500-0</bdi></td><td></td></tr>\n"
      "<tr><td></td><td><a href=\"#world-3\"><bdi>0102</bdi></a></td><td><bdi>X000000-0</bdi></td>"
      "<td><bdi>Deneb</bdi></td></tr>\n"
      "<tr><td></td><td></td><td><a href=\"#world-4\"><bdi>X000000-0</bdi></a></td><td></td></tr>\n"
      "</tbody>\n</table>\n</nav>\n";
  const char* const headings[] = {
      "<bdi>Ferr\xc3\xa9</bdi> (<bdi>0101</bdi>) X000000-0, with few or no people",
      "<bdi>&lt;i&gt;Evil&lt;/i&gt;</bdi> X00?500-0, with unknown values",
      "<bdi>Deneb</bdi> <bdi>0102</bdi> X000000-0, with few or no people",
      "X000000-0, with few or no people"};
  std::string sections;
  for (int number = 1; number <= 4; ++number) {
    sections += "<section id=\"world-" + std::to_string(number) + "\">\n<h2>" +
                headings[number - 1] +
                "</h2>\n<table>\n"
                "<tr><th scope=\"row\">Contact</th><td>a&lt;b</td></tr>\n"
                "<tr><td colspan=\"2\">no label</td></tr>\n";
    for (std::size_t i = 1; i < keys_from_seed_one.size(); ++i)
      sections += "<tr><th scope=\"row\">Lack</th><td>x</td></tr>\n";
    sections += "</table>\n</section>\n";
  }
  EXPECT_EQ(out(), head + cover + index + sections + "</main>\n</body>\n</html>\n");
}

// With no world, the index is an empty table and the page still closes.
TEST_F(HtmlFormatTest, NoWorlds) {
  HtmlFormat format(platform.screen());
  format.begin({});
  format.end();
  const std::string& page = out();
  const std::string tail =
      "<dt>Worlds</dt><dd>0</dd>\n<dt>Command</dt><dd></dd>\n</dl>\n</header>\n<nav "
      "aria-label=\"Index\">";
  EXPECT_NE(page.find(tail), std::string::npos);
  EXPECT_EQ(page.substr(page.find("<tbody>")),
            "<tbody>\n</tbody>\n</table>\n</nav>\n</main>\n</body>\n</html>\n");
}

TEST(HtmlPolicy, ForbidsScriptsAndOtherSources) {
  const std::string policy = html_security_policy;
  EXPECT_EQ(policy.find("default-src 'none'"), 0u);
  EXPECT_NE(policy.find("style-src 'sha256-"), std::string::npos);
  EXPECT_EQ(policy.find("unsafe"), std::string::npos);
  EXPECT_EQ(policy.find("script-src"), std::string::npos);
  EXPECT_NE(std::string(html_style).find("@media print{"), std::string::npos);
  // Printed, worlds run on from page to page, each kept whole.
  EXPECT_NE(std::string(html_style).find("section{break-inside:avoid}"), std::string::npos);
  EXPECT_EQ(std::string(html_style).find("break-before:page"), std::string::npos);
}

}  // namespace
}  // namespace worlds
