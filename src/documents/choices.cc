#include "documents/choices.h"

#include <algorithm>

#include "engine/blanks.h"
#include "engine/shown.h"
#include "engine/utf8.h"

namespace documents {
namespace {

// Enough of a bad field to recognise it.
constexpr std::size_t shown_bytes = 40;
constexpr std::string_view byte_order_mark = "\xef\xbb\xbf";
constexpr std::size_t field_count = 4;

// One key for a location and a name: the location's length first, so
// that no two pairs share one.
std::string world_key(std::string_view location, std::string_view name) {
  std::string key = std::to_string(location.size());
  key += ':';
  key.append(location).append(name);
  return key;
}

bool is_skipped(std::string_view line) {
  return line.starts_with('#') || std::all_of(line.begin(), line.end(), engine::is_blank);
}

std::vector<std::string_view> tab_fields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (;;) {
    std::size_t tab = line.find('\t');
    fields.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) return fields;
    line.remove_prefix(tab + 1);
  }
}

std::string aspect_codes() {
  std::string codes;
  for (const strings::AspectKeys& aspect : strings::aspect_keys)
    codes += (codes.empty() ? "" : " ") + std::string(aspect.code);
  return codes;
}

// The value of a key's number within the aspect's dice, or why it is none.
engine::Result<std::int16_t> aspect_value(std::string_view text,
                                          const strings::AspectKeys& aspect) {
  const std::string range = std::string(aspect.code) + ", " + std::to_string(aspect.lowest()) +
                            " to " + std::to_string(aspect.highest());
  constexpr std::size_t most_digits = 3;
  if (text.empty() ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return engine::Failure{"the value " + engine::quoted(text, shown_bytes) +
                           " is not the number of a key of " + range};
  int value = 0;
  if (text.size() <= most_digits)
    for (char c : text) value = value * 10 + (c - '0');
  if (text.size() > most_digits || value < aspect.lowest() || value > aspect.highest())
    return engine::Failure{"the value " + engine::quoted(text, shown_bytes) +
                           " is outside the dice of " + range};
  return static_cast<std::int16_t>(value);
}

// The choice on a line after the header, into choices, or what is wrong.
engine::Result<void> read_choice(std::string_view line, std::size_t number, Choices& choices) {
  if (!engine::is_utf8(line)) return engine::Failure{std::string("the line is not UTF-8 text")};
  const std::vector<std::string_view> fields = tab_fields(line);
  if (fields.size() != field_count)
    return engine::Failure{"the line has " + std::to_string(fields.size()) +
                           " tab-separated fields, not the 4 of the header (Hex, Name, Aspect, "
                           "Value)"};
  const std::string_view location = fields[0];
  const std::string_view name = fields[1];
  if (location.empty() && name.empty())
    return engine::Failure{std::string("the line names no world: its Hex and Name are empty")};
  const std::size_t aspect = strings::aspect_index(fields[2]);
  if (aspect == strings::aspect_count)
    return engine::Failure{"no aspect has the code " + engine::quoted(fields[2], shown_bytes) +
                           " (" + aspect_codes() + ")"};
  engine::Result<std::int16_t> value = aspect_value(fields[3], strings::aspect_keys[aspect]);
  if (!value) return engine::Failure{value.error()};
  choices.choose({location, name, aspect, *value, number});
  return {};
}

}  // namespace

void Choices::choose(const Choice& choice) {
  auto [at, added] = index_.try_emplace(world_key(choice.location, choice.name), worlds_.size());
  if (added)
    worlds_.push_back({std::string(choice.location), std::string(choice.name), {}, choice.line});
  worlds_[at->second].values[choice.aspect] = choice.value;
}

const WorldChoices* Choices::of(std::string_view location, std::string_view name) const {
  auto at = index_.find(world_key(location, name));
  return at == index_.end() ? nullptr : &worlds_[at->second];
}

engine::Result<Choices, ChoiceErrors> read_choices(std::string_view bytes) {
  if (bytes.starts_with(byte_order_mark)) bytes.remove_prefix(byte_order_mark.size());
  Choices choices;
  ChoiceErrors errors;
  auto problem = [&errors](std::size_t line, std::string message) {
    if (errors.kept.size() < choice_problems_kept)
      errors.kept.push_back({line, std::move(message)});
    ++errors.count;
  };
  bool header_read = false;
  for (std::size_t number = 1; !bytes.empty(); ++number) {
    std::size_t lf = bytes.find('\n');
    std::string_view line = bytes.substr(0, lf);
    bytes.remove_prefix(lf == std::string_view::npos ? bytes.size() : lf + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (is_skipped(line)) continue;
    if (header_read) {
      if (engine::Result<void> read = read_choice(line, number, choices); !read)
        problem(number, read.error());
      continue;
    }
    if (line != choices_header) {
      problem(number, "the header is " + engine::quoted(line, shown_bytes) +
                          ", not the tab-separated Hex, Name, Aspect and Value");
      return engine::Failure{std::move(errors)};
    }
    header_read = true;
  }
  if (!header_read)
    problem(0, "no header line (the tab-separated Hex, Name, Aspect and Value), so no choice");
  if (errors.count > 0) return engine::Failure{std::move(errors)};
  return choices;
}

}  // namespace documents
