// The help of the shipped string file as a user reads it on a terminal of
// 24 rows: every topic fits the screen, the default topic together with the
// Enter prompt that follows it, no topic hides behind an aspect code, and
// the default topic names every other one.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "strings/entries.h"
#include "strings/keys.h"
#include "strings/locate.h"
#include "test_support.h"

namespace {

constexpr std::size_t screen_rows = 24;
// A topic leaves two rows of the screen for the command that asked for it
// and for the row the cursor waits on.
constexpr std::size_t topic_lines = 22;

std::size_t line_count(const std::string& bytes) {
  std::size_t lines = 0;
  for (std::size_t at = bytes.find("\r\n"); at != std::string::npos;
       at = bytes.find("\r\n", at + 2))
    ++lines;
  return lines;
}

class ShippedHelpTest : public test_support::PlatformTest {
 protected:
  ShippedHelpTest() {
    const std::string bytes = test_support::shipped_string_file();
    EXPECT_FALSE(bytes.empty());
    set_string_file(bytes);
  }

  // The keys of the file that are neither a fixed key nor a key a culture
  // looks up: the help entries.
  std::vector<std::string> help_keys() {
    strings::StringFile file;
    EXPECT_TRUE(strings::load_string_file(file, platform));
    std::set<std::string> other;
    for (const strings::FixedKey& fixed : strings::fixed_keys) other.insert(fixed.key);
    for (const std::string& key : strings::every_aspect_key()) other.insert(key);
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < file.entry_count(); ++i) {
      const std::string key = file.entry_at(i).key;
      if (!other.contains(key)) keys.push_back(key);
    }
    return keys;
  }

  std::set<std::string> topics() {
    std::set<std::string> names;
    for (const std::string& key : help_keys()) names.insert(key.substr(0, 2));
    return names;
  }

  // What -h lists for the topic, written to a report file so that no
  // prompt follows it.
  std::string listing(const std::string& topic) {
    run({"-h" + topic, "-olisting"});
    return platform.written["listing"];
  }
};

TEST_F(ShippedHelpTest, EveryTopicFitsTheScreen) {
  const std::set<std::string> names = topics();
  EXPECT_TRUE(names.contains(strings::default_help_topic));
  for (const std::string& topic : names)
    EXPECT_LE(line_count(listing(topic)), topic_lines) << "culture -h" << topic;
}

// The listing, two empty lines, the Enter prompt, two empty lines and the
// row the cursor waits on.
TEST_F(ShippedHelpTest, DefaultTopicAndItsPromptFitTheScreen) {
  run({"-h"});
  EXPECT_LE(line_count(platform.screen_bytes) + 1, screen_rows) << platform.screen_bytes;
}

// -h with an aspect code lists that aspect's scale, so a help topic of the
// same name could never be read.
TEST_F(ShippedHelpTest, NoTopicIsNamedLikeAnAspect) {
  for (const std::string& key : help_keys())
    EXPECT_EQ(strings::aspect_index(key.substr(0, 2)), strings::aspect_count) << key;
}

TEST_F(ShippedHelpTest, DefaultTopicNamesEveryOther) {
  const std::string page = listing(strings::default_help_topic);
  for (const std::string& topic : topics()) {
    if (topic == strings::default_help_topic) continue;
    EXPECT_NE(page.find("-h" + topic), std::string::npos) << topic;
  }
}

}  // namespace
