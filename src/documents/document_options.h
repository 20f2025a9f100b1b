// What a document of world lists is asked to be: the values of
// culture-worlds' command line that shape it, which the documents record
// so that a reader can make them again.  The rest of that command line is
// culture-worlds' own (worlds/settings.h).
#ifndef CULTURE_DOCUMENTS_DOCUMENT_OPTIONS_H_
#define CULTURE_DOCUMENTS_DOCUMENT_OPTIONS_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "documents/selection.h"

namespace documents {

// The name that stands for standard input on the command line, and the
// one that diagnostics give it.
inline constexpr char standard_input_argument[] = "-";
inline constexpr char standard_input_name[] = "standard input";

struct DocumentOptions {
  std::string format = "text";  // the format's name, as --format gives it
  std::optional<std::uint16_t> seed;
  std::string output;          // empty (or "-" given): standard output
  std::string profile_column;  // empty: found in each table
  std::string title;           // empty: from the lists' regions or names
  bool skip_uninhabited = false;
  // The file of the referee's choices of aspects; empty: none.
  std::string choices;
  // The worlds written, of those the lists hold.
  Selection selection;
  // The lists' other columns that text, Markdown and HTML show, by heading
  // in any case, in this order (--columns); none given: every one.
  std::optional<std::vector<std::string>> columns;
  // The aspect whose values mark the worlds on maps (--map-aspect), a row
  // of strings::aspect_keys.
  std::size_t map_aspect = 0;
  // The lists in order; "-" is standard input, which is also read when no
  // list is named.
  std::vector<std::string> lists;
};

}  // namespace documents

#endif  // CULTURE_DOCUMENTS_DOCUMENT_OPTIONS_H_
