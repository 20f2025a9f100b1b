#include "web/page_worlds.h"

#include <memory>
#include <utility>

#include "documents/formats.h"
#include "documents/list_document.h"
#include "documents/settings.h"
#include "strings/locate.h"

namespace web {
namespace {

constexpr int status_failed = 1;
constexpr int status_usage = 2;

// The formats of one document from the lists, as culture-worlds names
// them; the page writes no folder and has no string file's tables to offer.
const worlds::FormatEntry* find_page_format(std::string_view name) {
  const worlds::FormatEntry* format = worlds::find_format(name);
  if (format == nullptr || format->document == nullptr || !format->reads_lists) return nullptr;
  return format;
}

// The steps of culture-worlds' run after its command line, with the list
// held in memory: the string file's bytes told of, the list read and
// scanned, and the document planned and written.
int write_worlds(const strings::StringFile& file, const worlds::Settings& settings,
                 const worlds::FormatEntry& format, std::string list, console::OutputFile& out) {
  worlds::RunBasics basics;
  basics.strings = &file;
  basics.seed = *settings.seed;
  basics.string_file = strings::string_file_name;
  basics.utf8 = worlds::string_file_is_utf8(file);
  if (!basics.utf8 && !format.keeps_bytes) worlds::warn_of_bytes_not_utf8(basics);
  std::vector<worlds::ListFile> lists(1);
  lists[0].name = settings.lists[0];
  worlds::take_in(lists[0], std::make_unique<BytesFile>(std::move(list), console::FileIdentity{}));
  if (!worlds::scan_lists(lists, {settings.profile_column, settings.skip_uninhabited}))
    return status_failed;
  worlds::warn_of_unknown_values(lists);
  worlds::Document document;
  worlds::plan_document(settings, basics, lists, document);
  std::unique_ptr<worlds::DocumentFormat> writer = format.document(out);
  return worlds::write_document(*writer, out, document, lists) ? 0 : status_failed;
}

}  // namespace

WorldsDocument worlds_document(PagePlatform& platform, const strings::StringFile& file,
                               WorldList list, std::string_view format, std::uint16_t seed) {
  WorldsDocument document;
  const worlds::FormatEntry* page_format = find_page_format(format);
  if (page_format == nullptr) {
    document.status = status_usage;
    document.diagnostics.push_back("culture-worlds: the page writes no format " +
                                   std::string(format));
    return document;
  }
  worlds::Settings settings;
  settings.format = page_format->name;
  settings.seed = seed;
  settings.lists = {list.name};
  platform.take_errors();
  worlds::StringOutput out(document.bytes);
  document.status = write_worlds(file, settings, *page_format, std::move(list.bytes), out);
  document.diagnostics = platform.take_errors();
  return document;
}

}  // namespace web
