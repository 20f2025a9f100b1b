#include "documents/tables_format.h"

#include <set>
#include <span>

#include "documents/aspect_names.h"
#include "documents/document.h"
#include "documents/file_names.h"
#include "documents/html_format.h"
#include "documents/json_text.h"
#include "generation/aspects.h"
#include "strings/entries.h"
#include "strings/keys.h"

namespace documents {
namespace {

// Enough of a name's words to recognise the table by its file.
constexpr std::size_t file_name_word_bytes = 40;

// Every sum that some of the checks add together, none of them included.
std::set<int> sums_of_checks(std::span<const int> bonuses) {
  std::set<int> sums{0};
  for (int bonus : bonuses) {
    std::set<int> with = sums;
    for (int sum : sums) with.insert(sum + bonus);
    sums = with;
  }
  return sums;
}

std::string two_digits(std::size_t number) {
  return std::string(1, static_cast<char>('0' + number / 10 % 10)) +
         static_cast<char>('0' + number % 10);
}

RollTable table_of(std::size_t aspect, int added, const std::string& aspect_name) {
  const char* code = strings::aspect_keys[aspect].code;
  RollTable table{aspect, added, aspect_name, two_digits(aspect + 1) + "-" + code};
  // A name that is the code itself, as when the string file names nothing,
  // is not written twice.
  std::string words = file_name_words(aspect_name, file_name_word_bytes);
  if (!words.empty() && words != code) table.file_name += "-" + words;
  if (added != 0) {
    table.name += " +" + std::to_string(added);
    table.file_name += "-plus-" + std::to_string(added);
  }
  table.file_name += ".json";
  return table;
}

// In how many ways the dice roll total: 1 for one die, up to 6 of 36 for
// two, 27 of 216 for three.
int combinations(int dice, int total) {
  if (dice == 0) return total == 0 ? 1 : 0;
  int ways = 0;
  for (int face = 1; face <= 6; ++face) ways += combinations(dice - 1, total - face);
  return ways;
}

// The texts of one key as HTML, as the VTT shows a result's text: a key
// whose only text is empty still has a result, an empty one.
std::string html_texts_of(const strings::StringFile& file, const char* code, int value,
                          bool known_utf8) {
  char number[8];
  std::string key = code;
  key += generation::format_decimal(static_cast<std::int16_t>(value), number);
  std::vector<std::string_view> texts;
  file.visit_texts(key.c_str(), [&texts](const char* text) { texts.emplace_back(text); });
  std::string html;
  for (std::string_view text : texts) {
    if (!html.empty()) html += "<br>";
    html += html_text(text, known_utf8);
  }
  return html;
}

std::string formula_of(const RollTable& table) {
  std::string formula = std::to_string(strings::aspect_keys[table.aspect].dice) + "d6";
  if (table.added != 0) formula += "+" + std::to_string(table.added);
  return formula;
}

// Says which world a table is for, and where the profile's sentence says
// when it adds what.
std::string description_of(const RollTable& table, std::string_view string_file,
                           const std::string& formula) {
  std::string description = "Aspect ";
  description += strings::aspect_keys[table.aspect].code;
  description += " of " + std::string(string_file);
  const char* adjustment = generation::profile_adjustment(table.aspect);
  if (adjustment == nullptr) return description + ": " + formula + ".";
  description += table.added == 0
                     ? ", for a world whose profile adds nothing: "
                     : ", for a world whose profile adds " + std::to_string(table.added) + ": ";
  return description + formula + ". " + adjustment;
}

void write_result(console::OutputFile& out, const strings::StringFile& file, const RollTable& table,
                  int value, bool known_utf8) {
  const strings::AspectKeys& aspect = strings::aspect_keys[table.aspect];
  const std::string range = std::to_string(value);
  put(out, R"({"type":"text","text":)");
  put_json_string(out, html_texts_of(file, aspect.code, value, known_utf8), true);
  put(out, R"(,"weight":)");
  put(out, std::to_string(combinations(aspect.dice, value - table.added)));
  put(out, R"(,"range":[)");
  put(out, range);
  put(out, ",");
  put(out, range);
  put(out, R"(],"drawn":false})");
}

}  // namespace

int lowest_total(const RollTable& table) {
  return strings::aspect_keys[table.aspect].lowest() + table.added;
}

int highest_total(const RollTable& table) {
  return 6 * strings::aspect_keys[table.aspect].dice + table.added;
}

MissingKeys tables_missing_keys(const strings::StringFile& file) {
  MissingKeys missing;
  for (const RollTable& table : roll_tables(file))
    for (int value = lowest_total(table); value <= highest_total(table); ++value)
      missing.add_if_lacking(file, {table.aspect, value}, 1);
  return missing;
}

std::vector<RollTable> roll_tables(const strings::StringFile& file) {
  std::vector<RollTable> tables;
  for (std::size_t aspect = 0; aspect < strings::aspect_count; ++aspect) {
    const std::string name = aspect_name(file, aspect);
    for (int added : sums_of_checks(generation::profile_bonuses(aspect)))
      tables.push_back(table_of(aspect, added, name));
  }
  return tables;
}

void write_roll_table(console::OutputFile& out, const strings::StringFile& file,
                      const RollTable& table, std::string_view string_file, bool known_utf8) {
  const strings::AspectKeys& aspect = strings::aspect_keys[table.aspect];
  const std::string formula = formula_of(table);
  put(out, R"({"name":)");
  // The tabletop shows a table's name as HTML, as it shows its results.
  put_json_string(out, html_text(table.name, known_utf8), true);
  put(out, R"(,"description":)");
  // The string file's name is not one of its texts, so it is not known to be UTF-8.
  put_json_string(out, html_text(description_of(table, string_file, formula), false), true);
  put(out, R"(,"formula":")");
  put(out, formula);
  put(out, R"(","replacement":true,"displayRoll":true,"results":[)");
  const int lowest = lowest_total(table);
  for (int value = lowest; value <= highest_total(table); ++value) {
    if (value > lowest) put(out, ",");
    write_result(out, file, table, value, known_utf8);
  }
  put(out, R"(],"flags":{"culture-worlds":{"aspect":")");
  put(out, aspect.code);
  put(out, R"(","added":)");
  put(out, std::to_string(table.added));
  put(out, R"(,"string_file":)");
  put_json_string(out, string_file, false);
  put(out, "}}}");
}

void write_tables(console::OutputFile& out, const strings::StringFile& file,
                  std::string_view string_file, bool known_utf8) {
  put(out, "[");
  bool first = true;
  for (const RollTable& table : roll_tables(file)) {
    put(out, first ? "\n" : ",\n");
    first = false;
    write_roll_table(out, file, table, string_file, known_utf8);
  }
  put(out, "\n]\n");
}

}  // namespace documents
