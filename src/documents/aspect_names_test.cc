#include "documents/aspect_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "strings/entries.h"
#include "strings/keys.h"
#include "strings/locate.h"
#include "test_support.h"

namespace documents {
namespace {

class AspectNamesTest : public test_support::PlatformTest {
 protected:
  std::string name_of(const char* code) { return aspect_name(file, strings::aspect_index(code)); }

  strings::StringFile file;
};

// The label most keys' first texts begin with, the lowest value's of a
// tie; the help's table when no text has one; the code when neither names
// the aspect.
TEST_F(AspectNamesTest, FromTextsThenHelpThenCode) {
  set_string_file(test_support::string_file({
      ":zz3:Error: none",
      ":ha:Code  Aspect  Dice",
      ":ha:ic    Contact        2d6   sealed away",
      ":ha:sm    Station",
      ":hb:pm\tMachines  1d6",
      ":ic2:Contact: Sealed away.",
      ":sm2:Sealed: away",
      ":pm1:Mechanisation: hand tools",
      ":pm2:Machines: beasts",
      ":pm2:Mechanisation: a second text of pm2",
      ":pm3:Mechanisation: engines",
      ":pm11:Out of range: never rolled",
      ":pm04:Leading zero: no key",
      ":fe1:Feasts: none",
      ":fe1:Second: text",
      ":fe2:Feasts :2",
      ":fe5:Rites:5",
      ":fe3:: empty label",
      ":fe4:A sentence far too long to be the name of any aspect: 4",
      ":wa1:Warfare: one",
      ":wa2:Dance: two",
      ":wa3:Dance: three",
      ":wa4:Warfare: four",
      ":we1:Host: one",
      ":we2:Welcome: two",
      ":we3:Welcome: three",
      ":gd2:no label here",
  }));
  ASSERT_TRUE(strings::load_string_file(file, platform));
  EXPECT_EQ(name_of("ic"), "Contact");
  EXPECT_EQ(name_of("sm"), "Sealed");
  EXPECT_EQ(name_of("pm"), "Mechanisation");
  EXPECT_EQ(name_of("fe"), "Feasts");
  EXPECT_EQ(name_of("wa"), "Warfare");
  EXPECT_EQ(name_of("we"), "Welcome");
  EXPECT_EQ(name_of("gd"), "gd");
  EXPECT_EQ(name_of("wv"), "wv");
}

TEST_F(AspectNamesTest, HelpNamesWhatNoTextDoes) {
  set_string_file(test_support::string_file({
      ":ha:ic    Contact        2d6",
      ":hb:sm\tStation\t2d6",
      ":hc:pm",
      ":hc:fe  ",
      ":hc:wa Warfare",
      ":hc:wdx Dress",
      ":ic7:Contact",
  }));
  ASSERT_TRUE(strings::load_string_file(file, platform));
  EXPECT_EQ(name_of("ic"), "Contact");
  EXPECT_EQ(name_of("sm"), "Station");
  EXPECT_EQ(name_of("pm"), "pm");
  EXPECT_EQ(name_of("fe"), "fe");
  EXPECT_EQ(name_of("wa"), "Warfare");
  EXPECT_EQ(name_of("wd"), "wd");
}

// Every aspect's name in the shipped file.
TEST_F(AspectNamesTest, ShippedNames) {
  set_string_file(test_support::shipped_string_file());
  ASSERT_TRUE(strings::load_string_file(file, platform));
  const std::vector<std::string>& names = test_support::shipped_aspect_names;
  ASSERT_EQ(names.size(), strings::aspect_count);
  for (std::size_t i = 0; i < strings::aspect_count; ++i) EXPECT_EQ(aspect_name(file, i), names[i]);
}

}  // namespace
}  // namespace documents
