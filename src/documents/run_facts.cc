/*
 * Turns a run's settings into text for its documents: the string file's name, the title and a
 * command line that repeats the run. The title is picked from the settings, the regions or the
 * lists, then stripped of control characters. The command instead keeps the title's own bytes and
 * passes each variable word through shell_word, which picks the lightest quoting that holds it.
 * The functions share no state and can be called in any order.
 */
#include "documents/run_facts.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/shown.h"
#include "engine/utf8.h"
#include "strings/keys.h"

namespace documents {
namespace {

bool is_path_of_the_machine(std::string_view name) {
  return name.starts_with('/') || name.starts_with('\\') ||
         (name.size() > 1 && name[1] == ':');  // a Windows drive
}

bool is_plain_word_character(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::strchr("@%+=:,./_-", c) != nullptr;
}

bool is_control(char c) {
  auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7f;
}

// The bytes of text that a shell word writes as \xNN escapes: controls,
// bytes that begin no UTF-8 sequence, and the hidden movers'.
std::vector<bool> unseen_bytes(std::string_view text) {
  std::vector<bool> unseen(text.size());
  for (std::size_t at = 0; at < text.size();) {
    std::size_t length = engine::utf8_sequence_length(text, at);
    // A length of 0 marks a byte that begins no sequence; it is escaped alone and the scan resumes
    // at the next byte. Otherwise the verdict covers every byte of the character, so none is split
    // between escaped and plain.
    bool escaped =
        length == 0 || is_control(text[at]) ||
        (length > 1 && engine::is_hidden_mover(engine::utf8_character(text.substr(at, length))));
    if (length == 0) length = 1;
    for (std::size_t i = at; i < at + length; ++i) unseen[i] = escaped;
    at += length;
  }
  return unseen;
}

// A title from the command line goes into documents as text: no control
// character of it may act on a terminal that shows the document.
std::string without_controls(const std::string& text) {
  std::string clean;
  for (char c : text) clean += is_control(c) ? std::string("\xef\xbf\xbd") : std::string(1, c);
  return clean;
}

std::string joined_with_commas(const std::vector<std::string>& names) {
  std::string joined;
  for (const std::string& name : names) joined += (joined.empty() ? "" : ",") + name;
  return joined;
}

std::string title_from(const DocumentOptions& settings, const std::vector<std::string>& regions,
                       bool more_regions) {
  if (!settings.title.empty()) return settings.title;
  std::string title;
  auto add = [&title](std::string_view part) {
    if (!title.empty()) title += ", ";
    title += part;
  };
  // At most three regions are named: five give "A, B, C and 2 more regions". When more_regions is
  // set, the list itself is incomplete, so no number is given.
  constexpr std::size_t regions_named = 3;
  std::size_t named = std::min(regions.size(), regions_named);
  for (std::size_t i = 0; i < named; ++i) add(regions[i]);
  if (!title.empty()) {
    std::size_t rest = regions.size() - named;
    if (more_regions)
      title += " and more regions";
    else if (rest > 0)
      title += " and " + std::to_string(rest) + (rest == 1 ? " more region" : " more regions");
    return title;
  }
  for (const std::string& list : settings.lists)
    add(list == standard_input_argument ? standard_input_name : list);
  return title.empty() ? standard_input_name : title;
}

}  // namespace

std::string shown_string_file(std::string_view located) {
  if (!is_path_of_the_machine(located)) return std::string(located);
  // Without a slash, as in "C:x.str", find_last_of gives npos, and npos + 1 wraps to 0, which
  // keeps the whole name.
  std::size_t slash = located.find_last_of("/\\");
  return std::string(located.substr(slash + 1));
}

std::string document_title(const DocumentOptions& settings, const std::vector<std::string>& regions,
                           bool more_regions) {
  // Cleaning comes last so that it covers region and list names as well as a title that was set.
  return without_controls(title_from(settings, regions, more_regions));
}

std::string shell_word(std::string_view text) {
  // all_of is true for empty text, so the first test is what sends an empty word on to be written
  // as ''.
  if (!text.empty() && std::all_of(text.begin(), text.end(), is_plain_word_character))
    return std::string(text);
  const std::vector<bool> unseen = unseen_bytes(text);
  if (std::none_of(unseen.begin(), unseen.end(), [](bool b) { return b; })) {
    std::string word = "'";
    // Single quotes cannot hold a single quote, so each one closes the quoting, adds an escaped
    // quote and opens it again: it's becomes 'it'\''s'.
    for (char c : text) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + "'";
  }
  constexpr char hex[] = "0123456789abcdef";
  // In $'...' the quote and the backslash are special, so both are written in hex too, as \x27 and
  // \x5c. Two digits are always written, so a hex digit that follows in the text is not taken into
  // the escape.
  std::string word = "$'";
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    auto byte = static_cast<unsigned char>(c);
    if (unseen[i] || c == '\'' || c == '\\') {
      word += "\\x";
      word += hex[byte >> 4];
      word += hex[byte & 15];
    } else {
      word += c;
    }
  }
  return word + "'";
}

std::string regenerating_command(const DocumentOptions& settings, std::uint16_t base_seed,
                                 bool names_output) {
  std::string command = "culture-worlds";
  auto option = [&command](std::string_view name, std::string_view value) {
    command += ' ';
    // Name and value are quoted as one word: a title of Deneb 1 gives '--title=Deneb 1'.
    command += shell_word(std::string(name) + "=" + std::string(value));
  };
  if (settings.format != DocumentOptions().format) option("--format", settings.format);
  // The seed is written even when the other settings are at their defaults, since the dice depend
  // on it.
  option("--seed", std::to_string(base_seed));
  if (!settings.profile_column.empty()) option("--profile-column", settings.profile_column);
  if (!settings.title.empty()) option("--title", settings.title);
  if (!settings.choices.empty()) option("--choices", settings.choices);
  if (settings.skip_uninhabited) command += " --skip-uninhabited";
  for (const std::string& selecting : selection_options(settings.selection)) {
    command += ' ';
    command += shell_word(selecting);
  }
  if (settings.columns) option("--columns", joined_with_commas(*settings.columns));
  if (settings.map_aspect != 0)
    option("--map-aspect", strings::aspect_keys[settings.map_aspect].code);
  if (names_output) option("--output", settings.output);
  bool options_ended = false;
  for (const std::string& list : settings.lists) {
    // The first list that starts with a dash, other than the standard input argument, puts a
    // single -- before it, so that it is not read as an option. Options must therefore all be
    // added above this loop.
    if (!options_ended && list != standard_input_argument && list.starts_with('-')) {
      command += " --";
      options_ended = true;
    }
    command += ' ';
    command += shell_word(list);
  }
  return command;
}

}  // namespace documents
