#include "documents/html_format.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "documents/format_test_support.h"
#include "documents/hex_map.h"
#include "documents/sha256.h"
#include "strings/locate.h"

namespace documents {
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
  ASSERT_TRUE(strings::load_string_file(file, platform));
  culture = Culture{file};  // a new string file
  roll_world_culture(world.profile, 1, culture);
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
      "<meta http-equiv=\"Content-Security-Policy\" content=\"" +
      html_security_policy(html_style_sheet("Cultures & <worlds>")) +
      "\">\n<meta name=\"viewport\" content=\"width=device-width, "
      "initial-scale=1\">\n<title>Cultures &amp; &lt;worlds&gt;</title>\n"
      "<style>" +
      html_style_sheet("Cultures & <worlds>") + "</style>\n</head>\n<body>\n";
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
      "<tr><td><a href=\"#world-3\"><bdi>Deneb</bdi> <bdi>0102</bdi></a></td>"
      "<td><bdi>0102</bdi></td>"
      "<td><bdi>X000000-0</bdi></td><td><bdi>Deneb</bdi></td></tr>\n"
      "<tr><td></td><td></td><td><a href=\"#world-4\"><bdi>X000000-0</bdi></a></td><td></td></tr>\n"
      "</tbody>\n</table>\n</nav>\n";
  const char* const headings[] = {
      "<bdi>Ferr\xc3\xa9</bdi> (<bdi>0101</bdi>) X000000-0, with few or no people",
      "<bdi>&lt;i&gt;Evil&lt;/i&gt;</bdi> X00?500-0, with unknown values",
      "<bdi>Deneb</bdi> <bdi>0102</bdi> X000000-0, with few or no people",
      "X000000-0, with few or no people"};
  // A heading wherever the region changes, and the region's worlds in a
  // block of their own; no map, as the document knows no string file.
  const std::string no_region = "<h2 class=\"part\">Worlds without a region</h2>\n";
  const std::string parts[] = {
      no_region + "<div class=\"worlds\">\n", "",
      "</div>\n<h2 class=\"part\"><bdi>Deneb</bdi></h2>\n<div class=\"worlds\">\n",
      "</div>\n" + no_region + "<div class=\"worlds\">\n"};
  std::string sections;
  for (int number = 1; number <= 4; ++number) {
    sections += parts[number - 1];
    sections += "<section id=\"world-" + std::to_string(number) + "\">\n<h2>" +
                headings[number - 1] +
                "</h2>\n<table>\n"
                "<tr><th scope=\"row\">Contact</th><td>a&lt;b</td></tr>\n"
                "<tr><td colspan=\"2\">no label</td></tr>\n";
    for (std::size_t i = 1; i < keys_from_seed_one.size(); ++i)
      sections += "<tr><th scope=\"row\">Lack</th><td>x</td></tr>\n";
    sections += "</table>\n</section>\n";
  }
  EXPECT_EQ(out(), head + cover + index + sections + "</div>\n</main>\n</body>\n</html>\n");
}

// The world's other columns that hold something head its table, a row
// each, in the list's order or in --columns' order, escaped and isolated as
// the heading's fields are; --columns= shows none.
TEST_F(HtmlFormatTest, FactsHeadTheWorldsTable) {
  world.columns = {{"Remarks", "Ag & <Ri>"}, {"Zone", ""}, {"Bases", "\x1b\"N\""}, {"PBG", "703"}};
  using Names = std::vector<std::string>;
  struct Case {
    std::optional<Names> chosen;
    std::string facts;
  };
  const std::string remarks =
      "<tr><th scope=\"row\"><bdi>Remarks</bdi></th><td><bdi>Ag &amp; &lt;Ri&gt;</bdi></td></tr>\n";
  const std::string bases =
      "<tr><th scope=\"row\"><bdi>Bases</bdi></th>"
      "<td><bdi>\xef\xbf\xbd&quot;N&quot;</bdi></td></tr>\n";
  const std::string pbg = "<tr><th scope=\"row\"><bdi>PBG</bdi></th><td><bdi>703</bdi></td></tr>\n";
  const Case cases[] = {
      {std::nullopt, remarks + bases + pbg},
      {Names{"pbg", "ZONE", "Remarks", "pbg"}, pbg + remarks},
      {Names{}, ""},
  };
  std::string rows;
  for (const std::string& key : keys_from_seed_one)
    rows += "<tr><td colspan=\"2\">" + key + "</td></tr>\n";
  for (const Case& c : cases) {
    out().clear();
    HtmlFormat format(platform.screen());
    DocumentInfo info{7, "culture.str", true, "Deneb", "culture-worlds d.tab", 1, false};
    info.columns = c.chosen ? &*c.chosen : nullptr;
    format.begin(info);
    format.contents_entry(world, 1);
    format.world({world, 1, 1, culture});
    format.end();
    const std::string& page = out();
    EXPECT_EQ(
        page.substr(page.find("<section")),
        "<section id=\"world-1\">\n<h2><bdi>Ferr\xc3\xa9</bdi> (<bdi>0101</bdi>) X000000-0, with "
        "few or no people</h2>\n<table>\n" +
            c.facts + rows + "</table>\n</section>\n</div>\n</main>\n</body>\n</html>\n");
  }
}

// With no world, the index is an empty table and the page still closes.
TEST_F(HtmlFormatTest, NoWorlds) {
  HtmlFormat format(platform.screen());
  format.begin({});
  // No world call has closed the index here, so end has to do it.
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
  const std::string sheet = html_style_sheet("Deneb");
  const std::string policy = html_security_policy(sheet);
  EXPECT_EQ(policy, "default-src 'none'; style-src 'sha256-" + sha256_base64(sheet) +
                        "'; base-uri 'none'; form-action 'none'");
  EXPECT_EQ(policy.find("unsafe"), std::string::npos);
  EXPECT_EQ(policy.find("script-src"), std::string::npos);
  EXPECT_NE(sheet.find("@media print{"), std::string::npos);
  // Printed, worlds run on from page to page and column to column, each
  // kept whole; the pages are numbered and headed with the title.
  EXPECT_NE(sheet.find("section{break-inside:avoid}"), std::string::npos);
  EXPECT_NE(sheet.find(".worlds{columns:2;"), std::string::npos);
  EXPECT_EQ(sheet.find("section{break-before"), std::string::npos);
  EXPECT_NE(sheet.find("@bottom-center{content:counter(page)"), std::string::npos);
  EXPECT_NE(sheet.find("nav td+td{white-space:nowrap}"), std::string::npos);
  EXPECT_TRUE(
      sheet.ends_with("@page{@top-center{content:\"Deneb\";font:italic 8pt Georgia,serif}}"));
}

// The title goes into the sheet as a CSS string that cannot end early, nor
// end the style element.
TEST(HtmlPolicy, TitleIsEscapedInTheStyleSheet) {
  const std::string sheet =
      html_style_sheet("a\"b\\c</style>\n\xe9 Ferr\xc3\xa9 \xe2\x80\xae\xc2\x9b");
  EXPECT_EQ(
      sheet.substr(sheet.rfind("@page")),
      "@page{@top-center{content:\"a\\22 b\\5C c\\3C /style\\3E \\A \xef\xbf\xbd Ferr\xc3\xa9 "
      "\\202E \xef\xbf\xbd\";font:italic 8pt Georgia,serif}}");
}

}  // namespace
}  // namespace documents
