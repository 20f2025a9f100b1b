// The functions the page's script calls, in C linkage so that the script
// reaches them by name.  Each text handed back stays valid until the next
// call that hands back text of the same kind.  Every text and file handed
// in comes as its bytes and their number, in the engine's heap, and is
// taken only up to a bound, so that no field of any length can overrun
// the engine.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "documents/aspect_names.h"
#include "documents/rerolls.h"
#include "engine/result.h"
#include "engine/seed_text.h"
#include "generation/profile.h"
#include "strings/entries.h"
#include "strings/keys.h"
#include "strings/text_file.h"
#include "web/builtin_strings.h"
#include "web/page_changes.h"
#include "web/page_check.h"
#include "web/page_platform.h"
#include "web/page_run.h"
#include "web/page_worlds.h"

namespace {

web::PagePlatform& platform() {
  static web::PagePlatform page;
  return page;
}

std::vector<web::PageCulture> batch;
std::string header, failure, help, topics, report, missing;
std::string rolled_keys, left_out, laid_out_keys, aspects, key_lines;
std::vector<std::string> parts;
web::WorldsDocument document;
std::string diagnostics;

// The string file in use, which stays while another is tried, and the run
// on screen over it.
strings::StringFile in_use;
std::unique_ptr<web::PageRun> on_screen;

// The most bytes of a text that the script hands in: a field, a file's
// name, a help topic or a format.  The script refuses longer fields and
// names before they come here.
constexpr std::size_t most_text_bytes = 1000;

// The size bytes at data as text, or none when they are more than
// most_text_bytes or no bytes at all.
std::optional<std::string_view> text_at(const char* data, int size) {
  if (size < 0 || static_cast<std::size_t>(size) > most_text_bytes || (data == nullptr && size > 0))
    return std::nullopt;
  return std::string_view(data, static_cast<std::size_t>(size));
}

// The size bytes at data as a file's bytes, up to one more than most: the
// readers refuse a file above their limit from its size alone.
std::string file_at(const char* data, int size, std::size_t most) {
  if (data == nullptr || size <= 0) return {};
  return {data, std::min(static_cast<std::size_t>(size), most + 1)};
}

// The most cultures the page shows, so that its address can always name
// them: as many as one batch may hold.
constexpr int most_cultures = 1000;

constexpr auto most_file_bytes = static_cast<std::size_t>(strings::max_text_file_bytes);

// The keys of values, separated by spaces.
std::string keys_text(const generation::AspectValues& values) {
  std::string text;
  char key[6];
  for (std::size_t i = 0; i < strings::aspect_count; ++i) {
    if (i > 0) text += ' ';
    text += generation::aspect_key(values, i, key);
  }
  return text;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + '\n';
  return text;
}

}  // namespace

extern "C" {

// Loads size bytes at data as the string file, or the built-in one when
// data is null; 1 when it loaded.  When culture would refuse the bytes (0),
// or they hold no entry (-1), the string file in use stays, and
// culture_load_failure says why.
int culture_load(const char* data, int size) {
  std::string bytes =
      data == nullptr ? std::string(web::builtin_strings()) : file_at(data, size, most_file_bytes);
  strings::StringFile tried;
  web::Loading loading = web::load_string_file(tried, bytes);
  failure = joined(loading.failure_lines);
  if (!loading.loaded) return loading.without_entries ? -1 : 0;
  on_screen.reset();
  in_use = std::move(tried);
  return 1;
}

// culture-check's report on size bytes at data, as for a file called name
// (name_size bytes); empty for a name too long.  The string file in use
// stays.
const char* culture_check(const char* data, int size, const char* name, int name_size) {
  const std::optional<std::string_view> shown_name = text_at(name, name_size);
  report = shown_name ? web::check_report(file_at(data, size, most_file_bytes), *shown_name)
                      : std::string();
  return report.c_str();
}

// Why the last culture_load failed, a line each.
const char* culture_load_failure() { return failure.c_str(); }

// Begins a run from a seed of 0 to 65535 and a count of 1 to most_cultures;
// profile null rolls a profile for every culture.  Gives the header; none,
// and no run, for a seed, a profile or a count out of bounds.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): the script's call, each text with its size
const char* culture_begin(int seed, const char* profile, int profile_size, int count) {
  const std::optional<std::string_view> given = text_at(profile, profile_size);
  on_screen.reset();
  if (seed < 0 || seed > UINT16_MAX || count < 1 || count > most_cultures || (profile && !given))
    return nullptr;
  on_screen = std::make_unique<web::PageRun>(
      platform(), in_use, static_cast<std::uint16_t>(seed),
      profile == nullptr ? std::nullopt : std::optional<std::string>(*given),
      static_cast<std::int16_t>(count));
  header = on_screen->header();
  return header.c_str();
}

// The warning of the keys that the cultures shown asked the string file in
// use, called name (name_size bytes), for and it lacks; empty when it
// lacked none.
const char* culture_missing_keys(const char* name, int name_size) {
  const std::optional<std::string_view> shown_name = text_at(name, name_size);
  missing = on_screen && shown_name ? on_screen->missing_keys_warning(*shown_name) : std::string();
  return missing.c_str();
}

// Rolls the next batch of the run begun last; gives the number of its
// cultures.
int culture_batch() {
  batch = on_screen ? on_screen->next_batch() : std::vector<web::PageCulture>{};
  return static_cast<int>(batch.size());
}

// The text and the profile of a culture of the last batch; none for an
// index out of it.
const char* culture_text(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= batch.size()) return nullptr;
  return batch[static_cast<std::size_t>(index)].text.c_str();
}

const char* culture_profile(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= batch.size()) return nullptr;
  return batch[static_cast<std::size_t>(index)].profile.c_str();
}

const char* culture_help(const char* topic, int topic_size) {
  const std::optional<std::string_view> shown_topic = text_at(topic, topic_size);
  help = shown_topic ? web::help_text(platform(), in_use, *shown_topic) : std::string();
  return help.c_str();
}

const char* culture_topics() {
  topics = web::help_topics(in_use);
  return topics.c_str();
}

// The seed for a clock reading in seconds, as culture takes it.
int culture_clock_seed(double seconds) {
  return engine::seed_from_clock(static_cast<std::int64_t>(seconds));
}

// -1 when the size bytes at text name no seed, as CULTURE_SEED reads it,
// or are too many; else the seed.
int culture_parse_seed(const char* text, int size) {
  const std::optional<std::string_view> seed = text_at(text, size);
  if (!seed) return -1;
  engine::Result<std::uint16_t, const char*> parsed = engine::parse_seed(*seed);
  return parsed ? *parsed : -1;
}

// What culture-worlds writes for the world list of size bytes at data,
// called name, in format, from the base seed, with the choices of the
// file called choices_name of choices_size bytes at choices (none for no
// bytes); gives its exit status, 2
// for a name, a format or a seed out of bounds.  The run of cultures on
// screen goes on as it was.
// The script's call, each text with its size.
// NOLINTBEGIN(bugprone-easily-swappable-parameters)
int culture_worlds(const char* data, int size, const char* name, int name_size, const char* format,
                   int format_size, int seed, const char* choices, int choices_size,
                   const char* choices_name, int choices_name_size) {
  // NOLINTEND(bugprone-easily-swappable-parameters)
  const std::optional<std::string_view> list_name = text_at(name, name_size);
  const std::optional<std::string_view> format_name = text_at(format, format_size);
  const std::optional<std::string_view> choices_file = text_at(choices_name, choices_name_size);
  if (!list_name || !format_name || !choices_file || seed < 0 || seed > UINT16_MAX) {
    document = {};
    document.status = 2;
    diagnostics.clear();
    return document.status;
  }
  document = web::worlds_document(
      in_use, {std::string(*list_name), file_at(data, size, web::most_list_bytes)}, *format_name,
      static_cast<std::uint16_t>(seed),
      {std::string(*choices_file), file_at(choices, choices_size, web::most_list_bytes)});
  diagnostics = joined(document.diagnostics);
  return document.status;
}

// The page's bounds, for its script to check fields, files and lists
// before it reads them: 0 the bytes of a text handed in, 1 of a string
// file, 2 of a world list, 3 the worlds of a list, 4 the cultures shown;
// -1 for no such bound.
int culture_limit(int which) {
  constexpr std::size_t limits[] = {most_text_bytes, most_file_bytes, web::most_list_bytes,
                                    web::most_worlds, most_cultures};
  if (which < 0 || static_cast<std::size_t>(which) >= std::size(limits)) return -1;
  return static_cast<int>(limits[static_cast<std::size_t>(which)]);
}

// The keys of culture number (from 1) of the run on screen as rolled,
// separated by spaces; empty for a culture not rolled.
const char* culture_rolled(int number) {
  rolled_keys.clear();
  const web::KeptCulture* culture =
      on_screen && number > 0 ? on_screen->kept(static_cast<std::size_t>(number)) : nullptr;
  if (culture != nullptr) rolled_keys = keys_text(culture->rolled.values);
  return rolled_keys.c_str();
}

// The value of the n-th re-roll (from 1) of aspect (an index in the table
// of aspects) of culture number of the run on screen; -1 for none.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): the script's call
int culture_reroll(int number, int aspect, int n) {
  if (!on_screen || number <= 0 || aspect < 0 || n <= 0) return -1;
  const std::optional<std::int16_t> value =
      on_screen->reroll(static_cast<std::size_t>(number),
                        {static_cast<std::size_t>(aspect), static_cast<std::size_t>(n)});
  return value ? *value : -1;
}

// Culture number of the run on screen with the changes of the link's text
// (size bytes at text), such as "ic5.pr9": gives the number of its parts
// (culture_part), 0 for a culture not rolled.  culture_left_out says which
// changes could not apply.
int culture_lay_out(int number, const char* text, int size) {
  parts.clear();
  left_out.clear();
  const std::optional<std::string_view> changes = text_at(text, size);
  const web::KeptCulture* culture =
      on_screen && number > 0 ? on_screen->kept(static_cast<std::size_t>(number)) : nullptr;
  if (culture == nullptr || !changes) return 0;
  const web::AppliedChanges applied = web::apply_changes(culture->rolled.values, *changes);
  left_out = joined(applied.left_out);
  laid_out_keys = keys_text(applied.values);
  parts = on_screen->culture_parts(applied.values);
  return static_cast<int>(parts.size());
}

// The keys of the culture laid out last, as culture_rolled gives them.
const char* culture_laid_out() { return laid_out_keys.c_str(); }

// A part of the culture laid out last; none for an index out of it.
const char* culture_part(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= parts.size()) return nullptr;
  return parts[static_cast<std::size_t>(index)].c_str();
}

// What culture_lay_out left out, a line each.
const char* culture_left_out() { return left_out.c_str(); }

// The cultures of each later batch of the run on screen.
void culture_batch_size(int count) {
  if (on_screen && count >= 1 && count <= most_cultures)
    on_screen->set_batch_size(static_cast<std::int16_t>(count));
}

// Every aspect, a line each: its code, its lowest and highest values and
// its name in the string file in use, tab-separated.
const char* culture_aspects() {
  aspects.clear();
  for (std::size_t i = 0; i < strings::aspect_count; ++i) {
    const strings::AspectKeys& aspect = strings::aspect_keys[i];
    aspects += std::string(aspect.code) + '\t' + std::to_string(aspect.lowest()) + '\t' +
               std::to_string(aspect.highest()) + '\t' + documents::aspect_name(in_use, i) + '\n';
  }
  return aspects.c_str();
}

// The lines culture prints for the key of aspect (an index in the table of
// aspects) with value; none for a value outside its dice.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): the script's call
const char* culture_key_lines(int aspect, int value) {
  if (aspect < 0 || static_cast<std::size_t>(aspect) >= strings::aspect_count) return nullptr;
  const strings::AspectKeys& keys = strings::aspect_keys[static_cast<std::size_t>(aspect)];
  if (value < keys.lowest() || value > keys.highest()) return nullptr;
  key_lines = web::key_lines(platform(), in_use, keys.code + std::to_string(value));
  return key_lines.c_str();
}

// The value of the n-th re-roll (from 1) of aspect of the world whose seed
// is seed and whose profile is the size bytes at profile, as a world list
// gives it; -1 for none.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): the script's call
int culture_world_reroll(int seed, const char* profile, int size, int aspect, int n) {
  const std::optional<std::string_view> given = text_at(profile, size);
  if (!given || seed < 0 || seed > UINT16_MAX || aspect < 0 ||
      static_cast<std::size_t>(aspect) >= strings::aspect_count || n <= 0)
    return -1;
  return documents::reroll_value({static_cast<std::uint16_t>(seed), 1},
                                 {static_cast<std::size_t>(aspect), static_cast<std::size_t>(n)},
                                 generation::profile_with_unknowns_absent(*given),
                                 generation::ProfileSource::given);
}

// The document's bytes and their number.
const char* culture_worlds_bytes() { return document.bytes.data(); }
int culture_worlds_size() { return static_cast<int>(document.bytes.size()); }
// What culture-worlds wrote to standard error, a line each.
const char* culture_worlds_diagnostics() { return diagnostics.c_str(); }

}  // extern "C"
