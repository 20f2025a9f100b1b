// The functions the page's script calls, in C linkage so that the script
// reaches them by name.  Each text handed back stays valid until the next
// call that hands back text of the same kind.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "engine/result.h"
#include "engine/seed_text.h"
#include "strings/entries.h"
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
std::string header, failure, help, topics, report;
web::WorldsDocument document;
std::string diagnostics;

// The string file in use, which stays while another is tried, and the run
// on screen over it.
strings::StringFile in_use;
std::unique_ptr<web::PageRun> on_screen;

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + '\n';
  return text;
}

}  // namespace

extern "C" {

// Loads size bytes at data as the string file, or the built-in one when
// data is null; 1 when it loaded.  When culture would refuse the bytes, the
// string file in use stays, and culture_load_failure says why.
int culture_load(const char* data, int size) {
  std::string bytes = data == nullptr ? std::string(web::builtin_strings())
                                      : std::string(data, static_cast<std::size_t>(size));
  strings::StringFile tried;
  web::Loading loading = web::load_string_file(platform(), tried, std::move(bytes));
  failure = joined(loading.failure_lines);
  if (!loading.loaded) return 0;
  on_screen.reset();
  in_use = std::move(tried);
  return 1;
}

// culture-check's report on size bytes at data, as for a file called name.
// The string file in use stays.
const char* culture_check(const char* data, int size, const char* name) {
  report = web::check_report(platform(), std::string(data, static_cast<std::size_t>(size)), name);
  return report.c_str();
}

// Why the last culture_load failed, a line each.
const char* culture_load_failure() { return failure.c_str(); }

// Begins a run; profile null rolls a profile for every culture.  Gives the
// header.
const char* culture_begin(int seed, const char* profile, int count) {
  on_screen = std::make_unique<web::PageRun>(
      platform(), in_use, static_cast<std::uint16_t>(seed),
      profile == nullptr ? std::nullopt : std::optional<std::string>(profile),
      static_cast<std::int16_t>(count));
  header = on_screen->header();
  return header.c_str();
}

// Rolls the next batch of the run begun last; gives the number of its
// cultures.
int culture_batch() {
  batch = on_screen ? on_screen->next_batch() : std::vector<web::PageCulture>{};
  return static_cast<int>(batch.size());
}

const char* culture_text(int index) {
  return batch.at(static_cast<std::size_t>(index)).text.c_str();
}

const char* culture_profile(int index) {
  return batch.at(static_cast<std::size_t>(index)).profile.c_str();
}

const char* culture_help(const char* topic) {
  help = web::help_text(platform(), in_use, topic);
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

// -1 when text names no seed, as CULTURE_SEED reads it; else the seed.
int culture_parse_seed(const char* text) {
  engine::Result<std::uint16_t, const char*> parsed = engine::parse_seed(text);
  return parsed ? *parsed : -1;
}

// What culture-worlds writes for the world list of size bytes at data,
// called name, in format, from the base seed; gives its exit status.  The
// run of cultures on screen goes on as it was.
int culture_worlds(const char* data, int size, const char* name, const char* format, int seed) {
  document = web::worlds_document(platform(), in_use,
                                  {name, std::string(data, static_cast<std::size_t>(size))}, format,
                                  static_cast<std::uint16_t>(seed));
  diagnostics = joined(document.diagnostics);
  return document.status;
}

// The document's bytes and their number.
const char* culture_worlds_bytes() { return document.bytes.data(); }
int culture_worlds_size() { return static_cast<int>(document.bytes.size()); }
// What culture-worlds wrote to standard error, a line each.
const char* culture_worlds_diagnostics() { return diagnostics.c_str(); }

}  // extern "C"
