// JSON strings, written straight to the output or into a string.
#ifndef CULTURE_DOCUMENTS_JSON_TEXT_H_
#define CULTURE_DOCUMENTS_JSON_TEXT_H_

#include <string>
#include <string_view>

#include "console/seams.h"

namespace documents {

// Writes text as a JSON string, quotes included, with the controls (DEL
// among them) and the hidden movers of engine::is_hidden_mover as \u
// escapes, which a parser reads back as the characters they stand for.
// Unless the text is known to be UTF-8, every byte that begins no UTF-8
// sequence is written as U+FFFD, so that the document stays valid.
void put_json_string(console::OutputFile& out, std::string_view text, bool known_utf8);

// The same JSON string, appended to target.
void append_json_string(std::string& target, std::string_view text, bool known_utf8);

}  // namespace documents

#endif  // CULTURE_DOCUMENTS_JSON_TEXT_H_
