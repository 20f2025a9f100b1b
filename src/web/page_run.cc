/*
 * Prints cultures, help and key lines through the platform's line sink and takes them back from
 * its screen as strings. The screen is shared, so each function that prints first empties it,
 * dropping what was left there, and then collects its own lines. In a run, next_batch calls
 * culture, which rolls with the run's own dice, keeps the roll in kept_ and lays it out with
 * culture_parts. The kept rolls are what reroll later looks up by number.
 */
#include "web/page_run.h"

#include <algorithm>
#include <utility>

#include "documents/aspect_names.h"
#include "documents/rerolls.h"
#include "generation/aspects.h"
#include "strings/keys.h"
#include "strings/load_diagnostics.h"

namespace web {
namespace {

std::string screen_lines(PagePlatform& platform) {
  return with_lf_line_ends(platform.take_screen());
}

// The world profile of a culture: a given one up to its end; a rolled one
// as a world list writes it, with the hyphen before the tech level that no
// roll stores.
std::string shown_profile(const generation::Profile& profile, bool given) {
  std::string shown;
  for (int position = 1; position <= static_cast<int>(generation::profile_length); ++position) {
    unsigned char byte = profile.at(position);
    // A zero byte at another position, or at 8 in a given profile, ends the text.
    if (byte == 0 && !given && position == 8) byte = '-';
    if (byte == 0) break;
    shown += static_cast<char>(byte);
  }
  return shown;
}

// The first text that the key's entries give, the not-found one included.
std::string first_text(const strings::StringFile& file, const std::string& key) {
  std::string first;
  file.visit_texts(key.c_str(), [&first](const char* text) {
    // Once first holds something, later texts leave it alone; an empty text is passed over for the
    // next one.
    if (first.empty()) first = text;
  });
  return first;
}

}  // namespace

Loading load_string_file(strings::StringFile& file, std::string_view bytes) {
  // file is overwritten before its bytes are judged, so after a refusal it holds the refused one.
  file = strings::StringFile(bytes);
  Loading loading;
  loading.loaded = file.loaded();
  if (!loading.loaded) {
    loading.failure_lines.emplace_back(strings::load_failure_message);
    for (const std::string& line : strings::load_failure_lines(file.load_record()))
      loading.failure_lines.push_back(line);
  } else if (file.entry_count() == 0) {
    // Turned back to false so that callers can test one flag; without_entries tells the two
    // refusals apart.
    loading.loaded = false;
    loading.without_entries = true;
    loading.failure_lines.push_back(std::string("It ") + documents::no_entry_reason + ".");
  }
  return loading;
}

// A profile given as -u gives it: copied over the all-zero profile of
// program start.
PageRun::PageRun(PagePlatform& platform, const strings::StringFile& file, std::uint16_t seed,
                 const std::optional<std::string>& profile, std::int16_t count)
    : platform_(platform),
      file_(file),
      seed_(seed),
      fallback_texts_(documents::fallback_text_count(file)) {
  dice_.seed(seed);
  settings_.cultures_per_batch = count;
  // An empty string still counts as given: given_ is set, and each culture is kept with that
  // source.
  if (profile) {
    given_.emplace();
    generation::fix_profile(*given_, profile->c_str());
  }
}

std::string PageRun::header() {
  platform_.take_screen();
  out_.print_line(strings::culture_separator);
  strings::print_entry(out_, file_, strings::header_key.key);
  return screen_lines(platform_);
}

// Rolling writes nothing, so the culture is rolled before its layout.
PageCulture PageRun::culture() {
  const generation::RolledCulture rolled = generation::roll_culture(dice_, given_);
  // kept_ grows in roll order, so a culture's number is its index plus one. Growing may move the
  // elements: a pointer from kept() is good only until the next culture is rolled.
  kept_.push_back(
      {rolled, given_ ? generation::ProfileSource::given : generation::ProfileSource::rolled});
  std::string text;
  for (const std::string& part : culture_parts(rolled.values)) text += part;
  for (std::size_t i = 0; i < rolled.values.size(); ++i)
    missing_.add_if_lacking(file_, {i, rolled.values[i]}, fallback_texts_);
  return {std::move(text), shown_profile(rolled.profile, given_.has_value())};
}

std::vector<std::string> PageRun::culture_parts(const generation::AspectValues& values) {
  std::vector<std::string> parts;
  platform_.take_screen();
  // Taking the screen after each print cuts the text into parts. An aspect gets its part even if
  // it printed nothing, so aspect i stays at part i + 1, after the opening separator.
  auto line = [&](const char* text) {
    out_.print_line(text);
    parts.push_back(screen_lines(platform_));
  };
  strings::lay_out_culture(line, [&] {
    for (std::size_t i = 0; i < values.size(); ++i) {
      generation::print_aspect_entry(out_, file_, values, i);
      parts.push_back(screen_lines(platform_));
    }
  });
  return parts;
}

const KeptCulture* PageRun::kept(std::size_t number) const {
  // 0 is refused before the subtraction, which would wrap around; with three cultures kept, 1 to 3
  // are valid.
  if (number == 0 || number > kept_.size()) return nullptr;
  return &kept_[number - 1];
}

std::optional<std::int16_t> PageRun::reroll(std::size_t number,
                                            const documents::Reroll& reroll) const {
  const KeptCulture* culture = kept(number);
  if (culture == nullptr || reroll.aspect >= strings::aspect_count) return std::nullopt;
  // Worked out from the seed and the number, without dice_, so a re-roll does not change what
  // next_batch gives afterwards.
  return documents::reroll_value({seed_, number}, reroll, culture->rolled.profile, culture->source);
}

std::string PageRun::missing_keys_warning(std::string_view string_file) const {
  if (missing_.empty()) return {};
  return documents::missing_keys_warning(missing_, {"line", "lines", "the cultures shown"},
                                         string_file);
}

std::vector<PageCulture> PageRun::next_batch() {
  std::vector<PageCulture> batch;
  // A count of 0 or less gives an empty batch and rolls nothing.
  for (std::int16_t counter = 0; counter < settings_.cultures_per_batch; ++counter)
    batch.push_back(culture());
  return batch;
}

std::string help_text(PagePlatform& platform, const strings::StringFile& file,
                      std::string_view topic) {
  platform.take_screen();
  // Only the first two characters count, so hpx asks for hp. The copy also supplies the closing
  // zero that a string_view need not have.
  const std::string code(topic.substr(0, 2));
  const strings::LineSink& out = platform.lines();
  strings::print_topic(out, file, code.c_str());
  return screen_lines(platform);
}

std::string key_lines(PagePlatform& platform, const strings::StringFile& file,
                      const std::string& key) {
  platform.take_screen();
  const strings::LineSink& out = platform.lines();
  strings::print_entry(out, file, key.c_str());
  return screen_lines(platform);
}

std::string help_topics(const strings::StringFile& file) {
  std::vector<std::string> pages;
  for (std::size_t i = 0; i < file.entry_count(); ++i) {
    std::string key = file.entry_at(i).key;
    // A key may stand at several entries; its page is listed once, at the place of the first.
    if (key.size() == 2 && key[0] == 'h' &&
        std::find(pages.begin(), pages.end(), key) == pages.end())
      pages.push_back(key);
  }
  std::string topics;
  for (const std::string& page : pages) topics += page + '\t' + first_text(file, page) + '\n';
  for (std::size_t i = 0; i < strings::aspect_count; ++i)
    topics +=
        std::string(strings::aspect_keys[i].code) + '\t' + documents::aspect_name(file, i) + '\n';
  return topics;
}

std::string with_lf_line_ends(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  // Of CR CR LF only the second CR goes, which leaves CR LF, so a second pass would change the
  // text again.
  for (std::size_t i = 0; i < bytes.size(); ++i)
    if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) text += bytes[i];
  return text;
}

}  // namespace web
