#include "web/page_run.h"

#include <algorithm>
#include <utility>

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
    if (byte == 0 && !given && position == 8) byte = '-';
    if (byte == 0) break;
    shown += static_cast<char>(byte);
  }
  return shown;
}

// The first text that the key's entries give, the not-found one included.
std::string first_text(const strings::StringFile& file, const std::string& key) {
  std::string first;
  file.visit_texts(
      key.c_str(),
      [](const char* text, void* kept) {
        auto& line = *static_cast<std::string*>(kept);
        if (line.empty()) line = text;
      },
      &first);
  return first;
}

}  // namespace

Loading load_string_file(PagePlatform& platform, strings::StringFile& file, std::string bytes) {
  platform.set_string_file(std::move(bytes));
  Loading loading;
  loading.loaded = file.load();
  if (!loading.loaded) {
    loading.failure_lines.emplace_back(strings::load_failure_message);
    for (const std::string& line : strings::load_failure_lines(file.load_record()))
      loading.failure_lines.push_back(line);
  } else if (file.entry_count() == 0) {
    loading.loaded = false;
    loading.without_entries = true;
    loading.failure_lines.push_back(std::string("It ") + worlds::no_entry_reason + ".");
  }
  return loading;
}

// A profile given as -u gives it: copied over the all-zero profile of
// program start.
PageRun::PageRun(PagePlatform& platform, const strings::StringFile& file, std::uint16_t seed,
                 const std::optional<std::string>& profile, std::int16_t count)
    : platform_(platform), file_(file), fallback_texts_(worlds::fallback_text_count(file)) {
  dice_.seed(seed);
  settings_.cultures_per_batch = count;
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
  platform_.take_screen();
  const generation::RolledCulture rolled = generation::roll_culture(dice_, given_);
  strings::lay_out_culture([&](const char* line) { out_.print_line(line); },
                           [&] { generation::print_aspect_entries(out_, file_, rolled.values); });
  for (std::size_t i = 0; i < rolled.values.size(); ++i)
    missing_.add_if_lacking(file_, {i, rolled.values[i]}, fallback_texts_);
  return {screen_lines(platform_), shown_profile(rolled.profile, given_.has_value())};
}

std::string PageRun::missing_keys_warning(std::string_view string_file) const {
  if (missing_.empty()) return {};
  return worlds::missing_keys_warning(missing_, {"line", "lines", "the cultures shown"},
                                      string_file);
}

std::vector<PageCulture> PageRun::next_batch() {
  std::vector<PageCulture> batch;
  for (std::int16_t counter = 0; counter < settings_.cultures_per_batch; ++counter)
    batch.push_back(culture());
  return batch;
}

std::string help_text(PagePlatform& platform, const strings::StringFile& file,
                      std::string_view topic) {
  platform.take_screen();
  const std::string code(topic.substr(0, 2));
  const strings::RunSettings settings;
  const strings::OutputChannels out(settings);
  strings::print_topic(out, file, code.c_str());
  return screen_lines(platform);
}

std::string help_topics(const strings::StringFile& file) {
  std::vector<std::string> pages;
  for (std::size_t i = 0; i < file.entry_count(); ++i) {
    std::string key = file.entry_at(i).key;
    if (key.size() == 2 && key[0] == 'h' &&
        std::find(pages.begin(), pages.end(), key) == pages.end())
      pages.push_back(key);
  }
  std::string topics;
  for (const std::string& page : pages) topics += page + '\t' + first_text(file, page) + '\n';
  for (const strings::AspectKeys& aspect : strings::aspect_keys) {
    std::string name = first_text(file, aspect.code + std::to_string(aspect.lowest()));
    topics += std::string(aspect.code) + '\t' + name.substr(0, name.find(':')) + '\n';
  }
  return topics;
}

std::string with_lf_line_ends(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i)
    if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) text += bytes[i];
  return text;
}

}  // namespace web
