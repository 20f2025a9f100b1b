// The shipped string file, built into the page.
#ifndef CULTURE_WEB_BUILTIN_STRINGS_H_
#define CULTURE_WEB_BUILTIN_STRINGS_H_

#include <string_view>

namespace web {

// Its bytes, generated from data/culture.str when the page is built.
std::string_view builtin_strings();

}  // namespace web

#endif  // CULTURE_WEB_BUILTIN_STRINGS_H_
