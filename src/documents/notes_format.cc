#include "documents/notes_format.h"

#include <algorithm>
#include <cstdio>

#include "documents/aspect_names.h"
#include "documents/json_text.h"
#include "documents/markdown_format.h"
#include "documents/selection.h"
#include "documents/world_seed.h"
#include "engine/fnv1a.h"
#include "engine/utf8.h"

namespace documents {
namespace {

constexpr std::string_view digest_field = "culture_worlds_digest: \"fnv1a32-";
constexpr std::size_t digest_digits = 8;
constexpr std::string_view id_field = "culture_worlds_id: \"";
constexpr std::string_view map_digest_start = "<!-- culture_worlds_digest: fnv1a32-";
constexpr std::string_view map_digest_end = " -->\n";
constexpr std::string_view begin_marker = "<!-- culture-worlds: begin -->\n";
constexpr std::string_view end_marker = "<!-- culture-worlds: end -->\n";

// The keys of a world's front matter before its own properties, which no
// aspect's label or column takes.
constexpr std::string_view fixed_keys[] = {
    "culture_worlds_id",    "name",      "location",    "region",  "profile",
    "world_seed",           "base_seed", "string_file", "aspects", "columns",
    "culture_worlds_digest"};

// What a YAML document may not hold as it is, or would read as a line
// break inside a quoted scalar: DEL, the C1 controls (NEL among them), the
// line and paragraph separators, the byte-order mark and the
// noncharacters.  JSON has escaped the C0 controls already.
bool escaped_in_yaml(char32_t c) {
  return c == 0x7f || engine::is_c1_control(c) || c == 0x2028 || c == 0x2029 || c == 0xfeff ||
         engine::is_noncharacter(c);
}

// YAML's own escape of a character, which takes all of them in one.
std::string yaml_escape(char32_t c) {
  char text[11];
  const auto code = static_cast<unsigned>(c);
  if (c <= 0xffff)
    std::snprintf(text, sizeof text, "\\u%04x", code);
  else
    std::snprintf(text, sizeof text, "\\U%08x", code);
  return text;
}

// A YAML string: a JSON string is a YAML double-quoted scalar, with the
// same escapes, and what YAML cannot hold is escaped too, so whatever the
// text holds it reads back exactly.
std::string yaml_string(std::string_view text, bool known_utf8) {
  std::string json;
  append_json_string(json, text, known_utf8);
  std::string quoted;
  for (std::size_t at = 0; at < json.size();) {
    std::size_t length = engine::utf8_sequence_length(json, at);
    if (length == 0) length = 1;
    std::string_view sequence = std::string_view(json).substr(at, length);
    char32_t c =
        engine::utf8_sequence_length(sequence, 0) == length ? engine::utf8_character(sequence) : 0;
    if (escaped_in_yaml(c))
      quoted += yaml_escape(c);
    else
      quoted.append(sequence);
    at += length;
  }
  return quoted;
}

std::string hex_digest(std::string_view bytes) {
  char digits[digest_digits + 1];
  std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(engine::fnv1a(bytes)));
  return digits;
}

// The note with its digest line, the last of its front matter, before the
// closing "---" that body starts with.
std::string with_digest(const std::string& front, const std::string& body) {
  // The digest covers front and body without the digest line itself, since a line cannot hold a
  // hash of its own text.
  return front + std::string(digest_field) + hex_digest(front + body) + "\"\n" + body;
}

std::string paragraphs(std::string_view text, bool known_utf8) {
  std::string out;
  for (;;) {
    std::size_t lf = text.find('\n');
    std::string_view line = text.substr(0, lf);
    if (!line.empty()) out += "\n" + markdown_line(line, known_utf8) + "\n";
    if (lf == std::string_view::npos) return out;
    text.remove_prefix(lf + 1);
  }
}

// The other columns that hold something, as "Bases: N S; Zone: R".
std::string columns_line(const World& world) {
  std::string line;
  for (const auto& [heading, value] : world.columns) {
    if (value.empty()) continue;
    if (!line.empty()) line += "; ";
    line.append(heading).append(": ").append(value);
  }
  return line;
}

// wanted, or where a key already taken is the same but for the case of
// its ASCII letters (as notes apps compare properties), wanted and " 2",
// " 3" and so on: the first that is free, which is then taken.
std::string unique_key(std::string_view wanted, std::vector<std::string>& taken) {
  for (std::size_t n = 1;; ++n) {
    std::string key(wanted);
    if (n > 1) key += " " + std::to_string(n);
    if (std::none_of(taken.begin(), taken.end(),
                     [&key](const std::string& t) { return same_heading(t, key); })) {
      taken.push_back(key);
      return key;
    }
  }
}

// The aspect's plain value: its first text without the label it begins
// with, as "Sealed away." for "Contact: Sealed away.".
std::string_view plain_value(const AspectTexts& aspect) {
  if (aspect.texts.empty()) return {};
  LabelledLine labelled = split_label(aspect.texts.front());
  return labelled.label.empty() ? std::string_view(aspect.texts.front()) : labelled.text;
}

char world_subsector(const World& world) {
  for (const auto& [heading, value] : world.columns)
    if (same_heading(heading, "SS")) return subsector_named(value);
  return subsector_of(world.location);
}

// Where a line that begins with prefix begins, at or after from and before
// to; npos for none.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): from, then to, as in a range
std::size_t line_starting(std::string_view bytes, std::string_view prefix, std::size_t from,
                          std::size_t to) {
  for (std::size_t at = from; at < to && at != std::string_view::npos;) {
    if ((at == 0 || bytes[at - 1] == '\n') && bytes.substr(at).starts_with(prefix)) return at;
    at = bytes.find('\n', at);
    if (at != std::string_view::npos) ++at;
  }
  return std::string_view::npos;
}

// Where the front matter's closing "---" line begins; npos when the bytes
// open with no front matter.
std::size_t front_matter_end(std::string_view bytes) {
  if (!bytes.starts_with("---\n")) return std::string_view::npos;
  std::size_t close = bytes.find("\n---\n", 3);
  return close == std::string_view::npos ? close : close + 1;
}

// A world's note cut at its marked part: the referee's lines before the
// owned keys (head), the owned keys but the digest (owned), the digest's
// line, what lies between it and the body's begin marker (middle), the
// body's marked part from marker to marker (marked), and the rest.
struct MarkedNote {
  std::string_view head, owned, digest_line, middle, marked, rest;
};

std::optional<MarkedNote> marked_parts(std::string_view bytes) {
  const std::size_t close = front_matter_end(bytes);
  if (close == std::string_view::npos) return std::nullopt;
  const std::size_t id = line_starting(bytes, id_field, 4, close);
  if (id == std::string_view::npos) return std::nullopt;
  const std::size_t digest = line_starting(bytes, digest_field, id, close);
  if (digest == std::string_view::npos) return std::nullopt;
  const std::size_t digest_end = digest + digest_field.size() + digest_digits + 2;
  if (digest_end > close || bytes.substr(digest_end - 2, 2) != "\"\n") return std::nullopt;
  const std::size_t begin = line_starting(bytes, begin_marker, close, bytes.size());
  if (begin == std::string_view::npos) return std::nullopt;
  const std::size_t end = line_starting(bytes, end_marker, begin, bytes.size());
  if (end == std::string_view::npos) return std::nullopt;
  const std::size_t marked_end = end + end_marker.size();
  return MarkedNote{bytes.substr(0, id),
                    bytes.substr(id, digest - id),
                    bytes.substr(digest, digest_end - digest),
                    bytes.substr(digest_end, begin - digest_end),
                    bytes.substr(begin, marked_end - begin),
                    bytes.substr(marked_end)};
}

bool marked_part_as_written(const MarkedNote& note) {
  const std::string covered = std::string(note.owned) + std::string(note.marked);
  return note.digest_line.substr(digest_field.size(), digest_digits) == hex_digest(covered);
}

}  // namespace

std::string world_id(const World& world) {
  std::string identity(world.region);
  identity.append(1, '\x1f').append(world.location).append(1, '\x1f').append(world.name);
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llx",
                static_cast<unsigned long long>(engine::fnv1a64(identity)));
  return std::string("w") + digits;
}

std::string note_world_id(std::string_view bytes) {
  const std::size_t close = front_matter_end(bytes);
  const std::size_t at =
      close == std::string_view::npos ? close : line_starting(bytes, id_field, 4, close);
  if (at == std::string_view::npos) return {};
  std::string_view value = bytes.substr(at + id_field.size());
  return std::string(value.substr(0, std::min(value.find('"'), value.find('\n'))));
}

std::optional<std::string> merged_note(std::string_view there, std::string_view fresh) {
  std::optional<MarkedNote> old = marked_parts(there);
  if (!old) {
    if (note_is_as_written(there)) return std::string(fresh);
    return std::nullopt;
  }
  std::optional<MarkedNote> now = marked_parts(fresh);
  if (!now || !marked_part_as_written(*old) || note_world_id(there) != note_world_id(fresh))
    return std::nullopt;
  std::string merged(old->head);
  merged.append(now->owned).append(now->digest_line).append(old->middle);
  return merged.append(now->marked).append(old->rest);
}

const std::string& NotesFormat::aspect_label(const AspectTexts& aspect,
                                             const strings::StringFile& file) {
  if (aspect_labels_.empty()) {
    std::vector<std::string> taken(std::begin(fixed_keys), std::end(fixed_keys));
    for (std::size_t i = 0; i < strings::aspect_count; ++i)
      aspect_labels_.push_back(unique_key(aspect_name(file, i), taken));
  }
  return aspect_labels_[aspect.index];
}

// Each aspect's label with its plain value, then each column with its
// value, as properties of the front matter's top level.
std::string NotesFormat::flat_properties(const WorldRecord& record) {
  const bool utf8 = info_.string_file_utf8;
  std::string flat;
  std::vector<std::string> taken(std::begin(fixed_keys), std::end(fixed_keys));
  for (const AspectTexts& aspect : record.culture) {
    const std::string& label = aspect_label(aspect, record.culture.strings());
    taken.push_back(label);
    flat +=
        flat_aspects_.of(aspect, [&label, utf8](const AspectTexts& a, console::OutputFile& out) {
          put(out, yaml_string(label, utf8) + ": " + yaml_string(plain_value(a), utf8) + "\n");
        });
  }
  for (const auto& [heading, value] : record.world.columns)
    flat += yaml_string(unique_key(heading, taken), true) + ": " + yaml_string(value, true) + "\n";
  return flat;
}

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): the link, then the id
std::string NotesFormat::world_note(const WorldRecord& record, std::string_view link,
                                    std::string_view id) {
  const World& world = record.world;
  const bool utf8 = info_.string_file_utf8;
  std::string front = std::string(id_field) + (id.empty() ? world_id(world) : std::string(id)) +
                      "\"\nname: " + yaml_string(world.name, true) +
                      "\nlocation: " + yaml_string(world.location, true) +
                      "\nregion: " + yaml_string(world.region, true) +
                      "\nprofile: " + yaml_string(world.profile, true) +
                      "\nworld_seed: " + std::to_string(record.seed) +
                      "\nbase_seed: " + std::to_string(info_.base_seed) +
                      "\nstring_file: " + yaml_string(info_.string_file, false) + "\naspects:\n";
  std::string culture;
  for (const AspectTexts& aspect : record.culture) {
    front += aspects_.of(aspect, [](const AspectTexts& a, console::OutputFile& out) {
      put(out, std::string("  ") + a.code + ": {value: " + std::to_string(a.value) + ", key: \"" +
                   a.key + (a.chosen ? "\", chosen: true}\n" : "\"}\n"));
    });
    const std::size_t first = culture.size();
    for (const char* text : aspect.texts) culture += paragraphs(text, utf8);
    // The mark ends the aspect's first paragraph, after its opening "\n".
    if (aspect.chosen && culture.size() > first)
      culture.insert(culture.find('\n', first + 1), markdown_chosen_mark());
  }
  front += "columns: {";
  for (std::size_t i = 0; i < world.columns.size(); ++i)
    front += (i > 0 ? ", " : "") + yaml_string(world.columns[i].first, true) + ": " +
             yaml_string(world.columns[i].second, true);
  front += "}\n" + flat_properties(record);
  const std::string heading = world_heading(world);
  std::string body = std::string(begin_marker) + "# " + markdown_outside_line(heading) + "\n";
  std::string columns = columns_line(world);
  if (!columns.empty()) body += "\n" + markdown_outside_line(columns) + "\n";
  body += culture + "\n" + std::string(end_marker);
  index_entries_.push_back(
      {std::string(world.region), world_subsector(world),
       "- [[" + std::string(link) + "]] " + std::string(world.profile) + "\n"});
  return "---\n" + front + std::string(digest_field) + hex_digest(front + body) + "\"\n---\n" +
         body;
}

// file is a name of words, which a link holds as it is.
void NotesFormat::add_map(std::string_view file, std::string_view title) {
  maps_ += "\n![" + markdown_outside_line(title) + "](" + std::string(file) + ")\n";
}

std::string NotesFormat::index_note() const {
  std::string front = "---\ntitle: " + yaml_string(info_.title, false) + "\n";
  for (const RunFact& fact : run_facts(info_)) {
    std::string key(fact.label);
    for (char& c : key) c = c == ' ' ? '_' : static_cast<char>(c | 0x20);
    // The base seed and the count of worlds are numbers to a query.
    const bool number = fact.label == "Base seed" || fact.label == "Worlds";
    front += key + ": " + (number ? fact.value : yaml_string(fact.value, false)) + "\n";
  }
  std::string body = "---\n# " + markdown_outside_line(info_.title) + "\n" + maps_ + index_links();
  return with_digest(front, body);
}

// The links under a heading for each region, in the order the regions
// come, and in it for each subsector, from A to P and then those without.
std::string NotesFormat::index_links() const {
  std::vector<const IndexEntry*> entries;
  std::vector<std::string_view> regions;
  for (const IndexEntry& entry : index_entries_) {
    entries.push_back(&entry);
    if (std::find(regions.begin(), regions.end(), entry.region) == regions.end())
      regions.push_back(entry.region);
  }
  auto rank = [&regions](const IndexEntry* e) {
    return std::pair(std::find(regions.begin(), regions.end(), e->region) - regions.begin(),
                     e->subsector == 0 ? 'Z' : e->subsector);
  };
  std::stable_sort(entries.begin(), entries.end(),
                   [&rank](const IndexEntry* a, const IndexEntry* b) { return rank(a) < rank(b); });
  const std::string subsector_level = info_.has_regions ? "\n### " : "\n## ";
  std::string out;
  const IndexEntry* previous = nullptr;
  for (const IndexEntry* entry : entries) {
    const bool new_region = previous == nullptr || previous->region != entry->region;
    if (info_.has_regions && new_region)
      out += "\n## " +
             (entry->region.empty() ? std::string("No region")
                                    : markdown_outside_line(entry->region)) +
             "\n";
    if (new_region || previous->subsector != entry->subsector)
      out += subsector_level +
             (entry->subsector == 0 ? std::string("No subsector")
                                    : std::string("Subsector ") + entry->subsector) +
             "\n\n";
    out += entry->line;
    previous = entry;
  }
  return out;
}

bool note_is_as_written(std::string_view bytes) {
  if (std::optional<MarkedNote> note = marked_parts(bytes))
    return note->head == "---\n" && note->middle == "---\n" && note->rest.empty() &&
           marked_part_as_written(*note);
  std::size_t at = bytes.find(std::string("\n") + std::string(digest_field));
  if (at == std::string_view::npos) return false;
  ++at;
  std::size_t digits = at + digest_field.size();
  std::size_t end = bytes.find('\n', digits);
  if (end == std::string_view::npos || end != digits + digest_digits + 1) return false;
  std::string rest(bytes.substr(0, at));
  rest.append(bytes.substr(end + 1));
  return bytes.substr(digits, digest_digits) == hex_digest(rest) && bytes[end - 1] == '"';
}

std::string map_with_digest(std::string_view svg) {
  const std::size_t second = svg.find('\n') + 1;  // 0 without a declaration
  std::string out(svg.substr(0, second));
  out.append(map_digest_start).append(hex_digest(svg)).append(map_digest_end);
  return out.append(svg.substr(second));
}

bool map_is_as_written(std::string_view bytes) {
  const std::size_t second = bytes.find('\n') + 1;
  const std::size_t digits = second + map_digest_start.size();
  const std::size_t end = digits + digest_digits;
  if (bytes.substr(second, map_digest_start.size()) != map_digest_start ||
      bytes.substr(std::min(end, bytes.size()), map_digest_end.size()) != map_digest_end)
    return false;
  std::string covered(bytes.substr(0, second));
  covered.append(bytes.substr(end + map_digest_end.size()));
  return bytes.substr(digits, digest_digits) == hex_digest(covered);
}

}  // namespace documents
