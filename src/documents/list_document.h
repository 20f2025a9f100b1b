// One document of the lists read: what it says of its run, the order of
// its worlds and the document written in a format, the same for
// culture-worlds and for the page.  Reading the lists is the caller's.
#ifndef CULTURE_DOCUMENTS_LIST_DOCUMENT_H_
#define CULTURE_DOCUMENTS_LIST_DOCUMENT_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "documents/document.h"
#include "documents/formats.h"
#include "documents/list_reading.h"
#include "documents/list_scans.h"
#include "documents/missing_keys.h"
#include "documents/settings.h"
#include "documents/world_list.h"
#include "engine/result.h"
#include "strings/entries.h"

namespace worlds {

// The facts of the run that hold before any list is read.
struct RunBasics {
  // The loaded string file, which outlives the document.
  const strings::StringFile* strings = nullptr;
  std::uint16_t seed = 0;
  std::string string_file;  // as located
  bool utf8 = true;
};

// Every key and text of file is valid UTF-8.
bool string_file_is_utf8(const strings::StringFile& file);

// Says that the string file of basics holds bytes that are not UTF-8, and
// how a format that promises valid text writes them.
void warn_of_bytes_not_utf8(const RunBasics& basics);

// Hands each world of every list to visit, numbered from 1 over all lists,
// until visit returns false.  False when a list could not be read again,
// which it reports.
template <typename Visit>
bool for_each_world(std::vector<ListFile>& lists, Visit visit) {
  std::size_t number = 0;
  bool going = true;
  for (ListFile& list : lists) {
    auto each = [&](const World& world) { return going = visit(world, ++number); };
    ListReading reading(list);
    engine::Result<void, ListProblem> read =
        visit_worlds(reading, list.scan.layout, each, list.name);
    ListProblem problem = read ? ListProblem{} : read.error();
    if (!reading.problem().empty()) problem = {0, reading.problem()};
    if (!read || !reading.problem().empty()) {
      report(where(list, problem.line) + ": " + problem.message);
      return false;
    }
    if (!going) return true;
  }
  return true;
}

// The record of world, numbered number in a document of base_seed: its
// seed, and its culture rolled from that seed into culture, which the
// record refers to.
WorldRecord roll_world(std::uint16_t base_seed, const World& world, std::size_t number,
                       Culture& culture);

// The regions that a document groups its worlds by, in order of first
// appearance; none when the lists name fewer than two, or more than a
// scan keeps apart, which then stay in list order.
struct Grouping {
  std::vector<std::string> regions;

  // Hands each world to visit region by region, each in list order, the
  // worlds without a region last; numbered from 1 in that order.
  template <typename Visit>
  bool for_each(std::vector<ListFile>& lists, Visit visit) const {
    if (regions.empty()) return for_each_world(lists, visit);
    std::size_t number = 0;
    bool going = true;
    auto of_region = [&](std::string_view region) {
      return for_each_world(lists, [&](const World& world, std::size_t) {
        return world.region != region || (going = visit(world, ++number));
      });
    };
    for (const std::string& region : regions) {
      if (!of_region(region)) return false;
      if (!going) return true;
    }
    return of_region("");
  }
};

// What a document says of its run, and how it orders its worlds, once
// the lists are scanned.  The info's views point into the strings here.
struct Document {
  std::string shown_file;
  std::string title;
  std::string command;
  std::string selection;
  DocumentInfo info;
  Grouping grouping;
};

// Plans the document of the scanned lists.
void plan_document(const Settings& settings, const RunBasics& basics,
                   const std::vector<ListFile>& lists, Document& document);

// Writes the document in format, whose output is out, reading every list
// once more (twice for a format with contents), and counts into missing the
// keys of the worlds' cultures that the string file lacks.  False when a
// list could not be read again or out failed.
bool write_document(DocumentFormat& format, const console::OutputFile& out,
                    const Document& document, std::vector<ListFile>& lists, MissingKeys& missing);

// The warning of what format wrote in place of keys that the string file
// of basics lacks, as counted by the worlds' cultures or by the format
// itself; empty when it lacked none.
std::string missing_keys_finding(const FormatEntry& format, const RunBasics& basics,
                                 const MissingKeys& counted);

}  // namespace worlds

#endif  // CULTURE_DOCUMENTS_LIST_DOCUMENT_H_
