/*
 * Turns scanned lists into one document and gathers the warnings about it. The scans must come
 * first: plan_document takes regions and world counts from them to fill a Document, and
 * write_document then reads the lists again through its grouping, rolls the culture of each world
 * and hands the record to the format. write_list_document joins these two steps and collects the
 * side files. The Messages object given to plan_document is shared with the grouping and the
 * format's info, so it must outlive the writing.
 */
#include "documents/list_document.h"

#include <algorithm>
#include <memory>

#include "documents/run_facts.h"
#include "documents/world_culture.h"
#include "documents/world_seed.h"
#include "engine/utf8.h"

namespace documents {

bool string_file_is_utf8(const strings::StringFile& file) {
  for (std::size_t i = 0; i < file.entry_count(); ++i) {
    const strings::Entry& entry = file.entry_at(i);
    if (!engine::is_utf8(entry.key) || !engine::is_utf8(entry.text)) return false;
  }
  return true;
}

Messages warn_of_bytes_not_utf8(const RunBasics& basics) {
  // The message speaks of U+FFFD, which would be untrue of a format that keeps the bytes.
  if (basics.utf8 || basics.format->keeps_bytes) return {};
  return {"the string file " + basics.string_file +
          " holds bytes that are not UTF-8; they are written as U+FFFD"};
}

WorldRecord roll_world(std::uint16_t base_seed, const World& world, std::size_t number,
                       Culture& culture) {
  // Neither number nor profile enters the seed, so a world keeps its seed when its list is
  // reordered.
  std::uint16_t seed = world_seed(base_seed, {world.location, world.name});
  roll_world_culture(world.profile, seed, culture, world.chosen);
  // The record refers to culture, so it must be used before the next roll overwrites it.
  return {world, number, seed, culture};
}

void plan_document(const DocumentOptions& settings, const RunBasics& basics,
                   const std::vector<ListFile>& lists, Document& document, Messages& said) {
  std::vector<std::string> regions;
  bool more_regions = false;
  std::size_t world_count = 0;
  // Regions keep the order of their first appearance: lists naming A, B and then B, C give A, B,
  // C.
  for (const ListFile& list : lists) {
    world_count += list.scan.worlds;
    more_regions = more_regions || list.scan.more_regions;
    for (const std::string& region : list.scan.regions)
      if (std::find(regions.begin(), regions.end(), region) == regions.end())
        regions.push_back(region);
  }
  // These strings are set before info, which holds views of them. Assigning them again later, or
  // moving the Document, could leave the views dangling.
  document.shown_file = shown_string_file(basics.string_file);
  document.title = document_title(settings, regions, more_regions);
  document.command =
      regenerating_command(settings, basics.seed, basics.format->output == Output::folder);
  document.selection = selection_fact(settings.selection);
  document.columns = settings.columns;
  // The flag taken from regions is true from one region on, though the grouping below needs two.
  document.info = {basics.seed,      document.shown_file, basics.utf8,
                   document.title,   document.command,    world_count,
                   !regions.empty(), basics.strings,      document.selection};
  if (document.columns) document.info.columns = &*document.columns;
  document.info.map_aspect = settings.map_aspect;
  // An incomplete list of regions must not reach the grouping: its plain for_each makes one pass
  // for each listed region and one for worlds without any, so a world of an unlisted region would
  // be left out.
  if (regions.size() > 1 && !more_regions) document.grouping.regions = regions;
  document.grouping.choices = basics.choices;
  document.grouping.said = &said;
  document.info.said = &said;
}

bool scan_by_settings(std::vector<ListFile>& lists, const DocumentOptions& settings,
                      Messages& said) {
  return scan_lists(
      lists, ListOptions{settings.profile_column, settings.skip_uninhabited, settings.selection},
      said);
}

Messages warn_of_scans(const std::vector<ListFile>& lists, const DocumentOptions& settings) {
  Messages said = warn_of_empty_selection(lists, settings.selection);
  // Columns are optional in the settings, so they are dereferenced only when present.
  Messages columns =
      settings.columns ? warn_of_unknown_columns(lists, *settings.columns) : Messages();
  Messages unknown = warn_of_unknown_values(lists);
  said.insert(said.end(), columns.begin(), columns.end());
  said.insert(said.end(), unknown.begin(), unknown.end());
  return said;
}

bool write_list_document(const DocumentOptions& settings, const RunBasics& basics,
                         std::vector<ListFile>& lists, console::OutputFile& out,
                         MissingKeys& missing, Messages& said, SideFiles* side) {
  Document document;
  plan_document(settings, basics, lists, document, said);
  // Set after planning, which assigns info as a whole and would wipe the stem.
  if (side != nullptr) document.info.side_stem = side->stem;
  std::unique_ptr<DocumentFormat> writer = basics.format->document(out);
  if (!write_document(*writer, out, document, lists, missing)) return false;
  // Asked for once write_document has called end; when it returns false, side->files stays as the
  // caller left it.
  if (side != nullptr) side->files = writer->side_files();
  return true;
}

bool write_document(DocumentFormat& format, const console::OutputFile& out,
                    const Document& document, std::vector<ListFile>& lists, MissingKeys& missing) {
  const DocumentInfo& info = document.info;
  format.begin(info);
  // The contents pass uses the same grouping as the main pass, so an entry and its world get the
  // same number. It rolls no culture, and missing keys are not counted here.
  if (format.has_contents() &&
      !document.grouping.for_each(lists, format.by_subsector(),
                                  [&](const World& world, std::size_t number) {
                                    format.contents_entry(world, number);
                                    return !out.failed();
                                  }))
    return false;
  // One Culture serves all the worlds and is rolled anew for each, so a format must take what it
  // needs from a record before its world call returns.
  Culture culture(*info.strings, &missing);
  bool read = document.grouping.for_each(
      lists, format.by_subsector(), [&](const World& world, std::size_t number) {
        format.world(roll_world(info.base_seed, world, number, culture));
        return !out.failed();
      });
  // A list that could not be read again returns before end, so the document's closing part is not
  // written.
  if (!read) return false;
  format.end();
  return true;
}

std::string missing_keys_finding(const FormatEntry& format, const RunBasics& basics,
                                 const MissingKeys& counted) {
  // A format with a missing_keys function of its own counts from the string file, and the counts
  // from the worlds are then ignored.
  const MissingKeys missing = format.missing_keys ? format.missing_keys(*basics.strings) : counted;
  if (missing.empty()) return {};
  return missing_keys_warning(missing, format.text_place, basics.string_file);
}

Messages warn_of_missing_keys(const RunBasics& basics, const MissingKeys& counted) {
  std::string warning = missing_keys_finding(*basics.format, basics, counted);
  if (warning.empty()) return {};
  return {warning};
}

}  // namespace documents
