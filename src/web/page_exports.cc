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

#include "console/console.h"
#include "engine/result.h"
#include "engine/seed_text.h"
#include "strings/entries.h"
#include "strings/text_file.h"
#include "web/builtin_strings.h"
#include "web/page_check.h"
#include "web/page_platform.h"
#include "web/page_run.h"
#include "web/page_worlds.h"

namespace {

web::PagePlatform& platform() {
  static web::PagePlatform page;
  static bool installed = false;
  if (!installed) console::install(&page);
  installed = true;
  return page;
}

std::vector<web::PageCulture> batch;
std::string header, failure, help, topics, report, missing;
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
  web::Loading loading = web::load_string_file(platform(), tried, std::move(bytes));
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
  report = shown_name
               ? web::check_report(platform(), file_at(data, size, most_file_bytes), *shown_name)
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
// called name, in format, from the base seed; gives its exit status, 2
// for a name, a format or a seed out of bounds.  The run of cultures on
// screen goes on as it was.
// The script's call, each text with its size.
// NOLINTBEGIN(bugprone-easily-swappable-parameters)
int culture_worlds(const char* data, int size, const char* name, int name_size, const char* format,
                   int format_size, int seed) {
  // NOLINTEND(bugprone-easily-swappable-parameters)
  const std::optional<std::string_view> list_name = text_at(name, name_size);
  const std::optional<std::string_view> format_name = text_at(format, format_size);
  if (!list_name || !format_name || seed < 0 || seed > UINT16_MAX) {
    document = {};
    document.status = 2;
    diagnostics.clear();
    return document.status;
  }
  document = web::worlds_document(
      platform(), in_use, {std::string(*list_name), file_at(data, size, web::most_list_bytes)},
      *format_name, static_cast<std::uint16_t>(seed));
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

// The document's bytes and their number.
const char* culture_worlds_bytes() { return document.bytes.data(); }
int culture_worlds_size() { return static_cast<int>(document.bytes.size()); }
// What culture-worlds wrote to standard error, a line each.
const char* culture_worlds_diagnostics() { return diagnostics.c_str(); }

}  // extern "C"
