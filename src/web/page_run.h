// What the page asks of the engine: the string file loaded, a run of
// cultures begun from a seed, batch after batch as the console prompt's
// "y" gives them, and the help topics.  Every text comes back as culture
// writes it to standard output, with LF for each CR LF: the engine prints
// it into the lines of the page's platform, which keeps its screen.
#ifndef CULTURE_WEB_PAGE_RUN_H_
#define CULTURE_WEB_PAGE_RUN_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "documents/missing_keys.h"
#include "documents/rerolls.h"
#include "generation/aspects.h"
#include "generation/dice.h"
#include "generation/profile.h"
#include "strings/entries.h"
#include "strings/line_sink.h"
#include "web/page_platform.h"

namespace web {

// Makes bytes the string file, as file; on
// failure, the lines that culture writes to the screen and to standard
// error, in that order.  A file that culture loads but that holds no entry
// is refused too, with the reason: every text would be missing.
struct Loading {
  bool loaded = false;
  bool without_entries = false;
  std::vector<std::string> failure_lines;
};
Loading load_string_file(strings::StringFile& file, std::string_view bytes);

// What a page's run keeps of culture's Run settings: the cultures of a
// batch, as -n sets them.
struct BatchSettings {
  std::int16_t cultures_per_batch = 1;
};

// One culture as culture prints it, and the profile it was rolled for.
struct PageCulture {
  std::string text;
  std::string profile;
};

// A culture of a run as rolled, with what a re-roll of its aspects needs.
struct KeptCulture {
  generation::RolledCulture rolled;
  generation::ProfileSource source = generation::ProfileSource::rolled;
};

// A run as CULTURE_SEED=seed culture [-uPROFILE] -nCOUNT makes it over a
// loaded string file, which must outlive it: its own dice, its given
// profile if any and its own output channels.
class PageRun {
 public:
  PageRun(PagePlatform& platform, const strings::StringFile& file, std::uint16_t seed,
          const std::optional<std::string>& profile, std::int16_t count);
  PageRun(const PageRun&) = delete;
  PageRun& operator=(const PageRun&) = delete;

  // What culture prints before the first culture: the header.
  std::string header();

  // The next batch: the first, or the one that "y" at the prompt gives
  // after the one before.
  std::vector<PageCulture> next_batch();

  // The warning of the keys that the cultures of every batch so far asked
  // for and the string file, called string_file, lacks, as culture-worlds
  // words it; empty when it lacked none.
  std::string missing_keys_warning(std::string_view string_file) const;

  // The cultures that each later batch holds.
  void set_batch_size(std::int16_t count) { settings_.cultures_per_batch = count; }

  // Culture number (from 1) of the run as rolled; null beyond those rolled.
  const KeptCulture* kept(std::size_t number) const;

  // The value of the n-th re-roll (from 1) of aspect of culture number, by
  // the rule of documents::reroll_value; none for a culture not rolled.
  std::optional<std::int16_t> reroll(std::size_t number, const documents::Reroll& reroll) const;

  // A culture with values as culture prints it, in parts: the opening
  // separator, each aspect's lines in table order, the closing separator.
  std::vector<std::string> culture_parts(const generation::AspectValues& values);

 private:
  PageCulture culture();

  PagePlatform& platform_;
  const strings::StringFile& file_;
  std::uint16_t seed_;
  std::vector<KeptCulture> kept_;
  generation::Dice dice_;
  std::optional<generation::Profile> given_;
  BatchSettings settings_;
  const strings::LineSink& out_{platform_.lines()};
  std::size_t fallback_texts_;
  documents::MissingKeys missing_;
};

// What culture -hTOPIC lists, without the closing prompt.
std::string help_text(PagePlatform& platform, const strings::StringFile& file,
                      std::string_view topic);

// The lines culture prints for key, as in a culture.
std::string key_lines(PagePlatform& platform, const strings::StringFile& file,
                      const std::string& key);

// The help topics, each a line of its code, a tab and its first text:
// the string file's help pages (keys "h?"), then every aspect's scale.
std::string help_topics(const strings::StringFile& file);

// Screen bytes with every CR LF written as LF.
std::string with_lf_line_ends(std::string_view bytes);

}  // namespace web

#endif  // CULTURE_WEB_PAGE_RUN_H_
