#include "web/page_run.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "documents/rerolls.h"
#include "strings/keys.h"
#include "test_support.h"

namespace web {
namespace {

std::string joined(const std::vector<PageCulture>& batch) {
  std::string text;
  for (const PageCulture& culture : batch) text += culture.text;
  return text;
}

// The page's runs against whole runs of culture in the same process, on
// the shipped string file.
class PageRunTest : public test_support::PlatformTest {
 protected:
  PageRunTest() { set_string_file(test_support::shipped_string_file()); }

  // What culture prints for these arguments and keys, CR LF read as LF.
  std::string console_run(std::uint16_t seed, const std::vector<std::string>& arguments,
                          const std::string& keys) {
    platform.screen_bytes.clear();
    platform.input = keys;
    platform.environment_variables["CULTURE_SEED"] = std::to_string(seed);
    run(arguments);
    return with_lf_line_ends(platform.screen_bytes);
  }

  // The page's platform, with the shipped string file loaded.
  PagePlatform& page() {
    EXPECT_TRUE(load_string_file(file_, test_support::shipped_string_file()).loaded);
    return page_;
  }
  const strings::StringFile& file() const { return file_; }

  // The lines of key as culture prints them, CR LF read as LF.
  std::string help_key_lines(const std::string& key) {
    const strings::LineSink& out = page_.lines();
    page_.take_screen();
    strings::print_entry(out, file_, key.c_str());
    return with_lf_line_ends(page_.take_screen());
  }

 private:
  PagePlatform page_;
  strings::StringFile file_;
};

struct RunCase {
  std::uint16_t seed;
  std::optional<std::string> profile;
  std::int16_t count;
};

TEST_F(PageRunTest, TwoBatchesAreWhatCultureWritesAroundItsPrompts) {
  // The seeds include both ends of the 16-bit range. The profiles cover one of full length, one
  // too short, one too long, an empty one and none at all; the last two take different paths in
  // PageRun's constructor.
  const RunCase cases[] = {
      {4242, "A788899-C", 3}, {0, std::nullopt, 1},    {65535, std::nullopt, 4},
      {7, "A7", 2},           {99, "A788899-CXYZ", 1}, {1, "", 2},
  };
  // With -n0 no culture is printed, which leaves the header followed by the prompt; cutting off
  // the header below yields the prompt's exact text.
  const std::string prompt_run = console_run(1, {"-n0"}, "n");
  for (const RunCase& c : cases) {
    std::vector<std::string> arguments = {"-n" + std::to_string(c.count)};
    if (c.profile) arguments.push_back("-u" + *c.profile);
    // The "y" asks for a second batch and the "n" ends the run, hence two prompts in the expected
    // text.
    const std::string expected = console_run(c.seed, arguments, "yn");
    PageRun run(page(), file(), c.seed, c.profile, c.count);
    const std::string header = run.header();
    const std::string first = joined(run.next_batch());
    const std::string second = joined(run.next_batch());
    // Stops the test here if the header differs, since substr would throw for a header longer than
    // the whole run.
    ASSERT_TRUE(prompt_run.starts_with(header));
    const std::string prompt = prompt_run.substr(header.size());
    EXPECT_EQ(header + first + prompt + second + prompt, expected) << "seed " << c.seed;
  }
}

TEST_F(PageRunTest, EachCultureKnowsItsProfile) {
  PagePlatform& platform_of_page = page();
  PageRun given(platform_of_page, file(), 4242, "A788899-CXYZ", 2);
  const std::vector<PageCulture> fixed = given.next_batch();
  ASSERT_EQ(fixed.size(), 2u);
  // The surplus XYZ is cut off, and the given hyphen is shown as it stands.
  EXPECT_EQ(fixed[0].profile, "A788899-C");
  EXPECT_EQ(fixed[1].profile, "A788899-C");
  PageRun unprofiled(platform_of_page, file(), 4242, std::nullopt, 1);
  const std::vector<PageCulture> rolled = unprofiled.next_batch();
  ASSERT_EQ(rolled.size(), 1u);
  EXPECT_EQ(rolled[0].profile.size(), 9u);
  // Index 7 is position 8, where shown_profile puts the hyphen into a rolled profile.
  EXPECT_EQ(rolled[0].profile[7], '-');
}

// The first and the last aspect as the table has them.
const std::string first_code = strings::aspect_keys[0].code;
const std::string last_code = strings::aspect_keys[strings::aspect_count - 1].code;

TEST_F(PageRunTest, HelpIsWhatDashHListsBeforeItsPrompt) {
  for (const std::string& topic : {std::string("hp"), first_code, last_code, std::string("zz")}) {
    const std::string expected = console_run(1, {"-h" + topic}, "\n");
    EXPECT_TRUE(expected.starts_with(help_text(page(), file(), topic))) << topic;
  }
}

TEST_F(PageRunTest, TopicsAreTheHelpPagesThenTheAspects) {
  page();
  const std::string topics = help_topics(file());
  EXPECT_TRUE(topics.starts_with("hp\tCULTURE - rolls the customs")) << topics;
  EXPECT_NE(topics.find("\nha\tTHE SEVENTEEN ASPECTS"), std::string::npos);
  EXPECT_NE(
      topics.find("\n" + first_code + "\t" + test_support::shipped_aspect_names.front() + "\n"),
      std::string::npos);
  EXPECT_TRUE(
      topics.ends_with("\n" + last_code + "\t" + test_support::shipped_aspect_names.back() + "\n"));
}

TEST_F(PageRunTest, AFileWithoutLinesIsRefusedWithCulturesWords) {
  strings::StringFile file;
  const Loading loading = load_string_file(file, "");
  EXPECT_FALSE(loading.loaded);
  ASSERT_FALSE(loading.failure_lines.empty());
  EXPECT_EQ(loading.failure_lines[0], "Error: Cannot load CULTURE.STR text file!");
}

// Where culture would print "Error: String not Found" on every line, the
// page refuses the file and keeps the one in use.
TEST_F(PageRunTest, AFileWithoutEntriesIsRefusedWithTheReason) {
  strings::StringFile file;
  const Loading loading = load_string_file(file, "no entry\r\nat all\r\n");
  EXPECT_FALSE(loading.loaded);
  EXPECT_TRUE(loading.without_entries);
  EXPECT_EQ(loading.failure_lines,
            std::vector<std::string>{"It holds no entry (no line of the form :KEY:TEXT), so "
                                     "every text would be missing."});
  EXPECT_TRUE(load_string_file(file, ":zz0:one entry\r\n").loaded);
}

// The warning counts the keys of every batch shown: after seed 1 with a
// profile that adds nothing, the first culture asks for fe6 and the second
// for fe5.
TEST_F(PageRunTest, KeysThatTheFileLacksAreCountedOverTheBatches) {
  std::string bytes = test_support::key_echo_file();
  for (int value = 1; value <= 6; ++value) {
    const std::string line = ":fe" + std::to_string(value) + ":fe" + std::to_string(value) + "\r\n";
    bytes.erase(bytes.find(line), line.size());
  }
  PagePlatform platform_of_page;
  strings::StringFile lacking;
  ASSERT_TRUE(load_string_file(lacking, bytes).loaded);
  PageRun run(platform_of_page, lacking, 1, "X000000-0", 1);
  EXPECT_EQ(run.missing_keys_warning("mine.str"), "");
  run.next_batch();
  EXPECT_EQ(run.missing_keys_warning("mine.str"),
            "the string file has no entry for fe6, so 1 line of the cultures shown holds the "
            "text for a missing key; culture-check \"mine.str\" tells more");
  run.next_batch();
  EXPECT_EQ(run.missing_keys_warning("mine.str"),
            "the string file has no entry for fe5 and fe6, so 2 lines of the cultures shown hold "
            "the text for a missing key; culture-check \"mine.str\" tells more");
  PageRun full(page(), file(), 1, "X000000-0", 3);
  full.next_batch();
  EXPECT_EQ(full.missing_keys_warning("culture.str"), "");
}

// A culture's parts are its text, cut at its separators and aspects; a
// changed value changes its aspect's part alone, to the lines of its key.
TEST_F(PageRunTest, PartsOfACultureAreItsTextAndChangeOneAtATime) {
  PageRun run(page(), file(), 4242, "A788899-C", 3);
  const std::vector<PageCulture> batch = run.next_batch();
  const KeptCulture* second = run.kept(2);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(run.kept(4), nullptr);
  EXPECT_EQ(run.kept(0), nullptr);
  const std::vector<std::string> parts = run.culture_parts(second->rolled.values);
  ASSERT_EQ(parts.size(), strings::aspect_count + 2);
  std::string text;
  for (const std::string& part : parts) text += part;
  EXPECT_EQ(text, batch[1].text);
  EXPECT_EQ(parts.front(), "\n\n");
  EXPECT_EQ(parts.back(), "\n\n");
  generation::AspectValues changed = second->rolled.values;
  const std::size_t ic = strings::aspect_index("ic");
  changed[ic] = static_cast<std::int16_t>(changed[ic] == 5 ? 6 : 5);
  const std::vector<std::string> after = run.culture_parts(changed);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i != ic + 1) {
      EXPECT_EQ(after[i], parts[i]) << i;
    }
  }
  const std::string key = "ic" + std::to_string(changed[ic]);
  EXPECT_EQ(after[ic + 1], help_key_lines(key));
}

// A re-roll follows the documented rule from the run's seed and the
// culture's number, over the profile the culture was rolled for.
TEST_F(PageRunTest, ReRollsFollowTheRuleOverTheCulturesProfile) {
  PageRun given(page(), file(), 4242, "C73A957-C", 2);
  given.next_batch();
  const std::size_t pm = strings::aspect_index("pm");
  for (std::size_t n = 1; n <= 5; ++n)
    EXPECT_EQ(given.reroll(2, {pm, n}),
              documents::reroll_value({4242, 2}, {pm, n}, given.kept(2)->rolled.profile,
                                      generation::ProfileSource::given));
  EXPECT_EQ(given.reroll(3, {pm, 1}), std::nullopt);
  EXPECT_EQ(given.reroll(1, {strings::aspect_count, 1}), std::nullopt);
  PageRun rolled(page(), file(), 4242, std::nullopt, 1);
  rolled.next_batch();
  EXPECT_EQ(rolled.kept(1)->source, generation::ProfileSource::rolled);
  // The batch size set later is the size of each later batch.
  rolled.set_batch_size(3);
  EXPECT_EQ(rolled.next_batch().size(), 3u);
  EXPECT_NE(rolled.kept(4), nullptr);
}

TEST(PageText, OnlyCrLfBecomesLf) {
  // In the CR CR LF at the end only the second CR goes, as the first is not directly followed by
  // LF.
  EXPECT_EQ(with_lf_line_ends("a\r\nb\rc\n\r\r\n"), "a\nb\rc\n\r\n");
  EXPECT_EQ(with_lf_line_ends("\r"), "\r");
  EXPECT_EQ(with_lf_line_ends(""), "");
}

}  // namespace
}  // namespace web
