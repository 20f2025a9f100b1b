#include "documents/name_fold.h"

#include <gtest/gtest.h>

namespace documents {
namespace {

// Every form in which a case-insensitive or normalising file system could
// take two names for one folds alike.
TEST(NameFold, FoldsWhatFileSystemsTakeForOne) {
  struct Case {
    const char* text;
    const char* folded;
  };
  const Case cases[] = {
      {"Regina (Deneb 0101)", "regina (deneb 0101)"},
      {"\xc3\x89mile", "emile"},                    // U+00C9, NFC
      {"\xc3\xa9mile", "emile"},                    // U+00E9
      {"e\xcc\x81mile", "emile"},                   // e and U+0301, NFD
      {"E\xcc\x81MILE", "emile"},                   // E and U+0301
      {"\xce\xa9\xce\x9c\xce\x88\xce\x93\xce\x91",  // ΩΜΈΓΑ
       "\xcf\x89\xce\xbc\xce\xb5\xce\xb3\xce\xb1"},
      {"\xcf\x82", "\xcf\x83"},                                  // final sigma
      {"\xd0\x99\xd0\x9e\xd0\x94", "\xd0\xb8\xd0\xbe\xd0\xb4"},  // ЙОД
      {"\xc4\xb1ndex", "index"},  // dotless i, as NTFS upper-cases it
      {"\xc5\xbf", "s"},          // long s
      {"\xe2\x84\xaa", "k"},      // Kelvin sign
      {"\xe2\x84\xab", "a"},      // Angstrom sign
      {"Stra\xc3\x9f\x65", "strasse"},
      {"\xed\x95\x9c", "\xe1\x84\x92\xe1\x85\xa1\xe1\x86\xab"},  // a Hangul syllable, as jamo
      {"\xe1\x84\x92\xe1\x85\xa1\xe1\x86\xab", "\xe1\x84\x92\xe1\x85\xa1\xe1\x86\xab"},
      {"\xef\xa4\x80", "\xe8\xb1\x88"},          // a CJK compatibility ideograph
      {"\xf0\x90\x90\x80", "\xf0\x90\x90\xa8"},  // Deseret, beyond the BMP
      {"a\xff"
       "b\xc3",
       "a\xff"
       "b\xc3"},  // bytes that begin no character
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(folded_name(c.text), c.folded) << c.text;
}

// A fold is its own fold, and a name with a number after it folds to the
// name's fold and the number, which the numbering of repeats relies on.
TEST(NameFold, StableAndCharacterByCharacter) {
  const char* names[] = {"\xc3\x89mile", "\xed\x95\x9c", "Stra\xc3\x9f\x65", "\xef\xac\x81"};
  for (const char* name : names) {
    EXPECT_EQ(folded_name(folded_name(name)), folded_name(name)) << name;
    EXPECT_EQ(folded_name(std::string(name) + " 2"), folded_name(name) + " 2") << name;
  }
}

}  // namespace
}  // namespace documents
