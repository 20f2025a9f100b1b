// One document of the lists read: what it says of its run, the order of
// its worlds and the document written in a format, the same for
// culture-worlds and for the page.  Reading the lists is the caller's.
#ifndef CULTURE_DOCUMENTS_LIST_DOCUMENT_H_
#define CULTURE_DOCUMENTS_LIST_DOCUMENT_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/seams.h"
#include "documents/choices.h"
#include "documents/document.h"
#include "documents/document_options.h"
#include "documents/formats.h"
#include "documents/list_reading.h"
#include "documents/list_scans.h"
#include "documents/missing_keys.h"
#include "documents/world_list.h"
#include "engine/result.h"
#include "strings/entries.h"

namespace documents {

// The exit statuses of a run that writes a document of lists, which
// culture-worlds exits with and the page reports; 0 is a document written.
inline constexpr int status_failed = 1;  // the string file, a list or the output failed
inline constexpr int status_usage = 2;   // a run asked for that cannot be made

// The facts of the run that hold before any list is read.
struct RunBasics {
  // The format written, resolved once from its name.
  const FormatEntry* format = &formats().front();
  // The loaded string file, which outlives the document.
  const strings::StringFile* strings = nullptr;
  std::uint16_t seed = 0;
  std::string string_file;  // as located
  bool utf8 = true;
  // The referee's choices for the worlds, which outlive the document; null:
  // none.
  const Choices* choices = nullptr;
  // The file the choices were read from, which no output may replace.
  console::FileIdentity choices_identity = {};
};

// Every key and text of file is valid UTF-8.
bool string_file_is_utf8(const strings::StringFile& file);

// The warning, when the string file of basics holds bytes that are not
// UTF-8 and its format promises valid text, of how the format writes them.
Messages warn_of_bytes_not_utf8(const RunBasics& basics);

// Hands each world of every list to visit, numbered from 1 over all lists,
// until visit returns false.  False when a list could not be read again,
// which it adds to said.
template <typename Visit>
bool for_each_world(std::vector<ListFile>& lists, Visit visit, Messages& said) {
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
      said.push_back(where(list, problem.line) + ": " + problem.message);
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

// visit, handed each world with the choices for it, if any.
template <typename Visit>
auto with_choices(const Choices* choices, Visit& visit) {
  return [choices, &visit](const World& world, std::size_t number) {
    const WorldChoices* mine = choices ? choices->of(world.location, world.name) : nullptr;
    if (mine == nullptr) return visit(world, number);
    World chosen = world;
    chosen.chosen = mine->values;
    return visit(chosen, number);
  };
}

// The regions that a document groups its worlds by, in order of first
// appearance; none when the lists name fewer than two, or more than a
// scan keeps apart, which then stay in list order.
struct Grouping {
  std::vector<std::string> regions;
  const Choices* choices = nullptr;  // handed with each world they choose for
  // Where a list that cannot be read again is told; plan_document sets it.
  Messages* said = nullptr;

  // Hands each world to visit region by region, each in list order, the
  // worlds without a region last; numbered from 1 in that order.
  template <typename Visit>
  bool for_each(std::vector<ListFile>& lists, Visit given) const {
    auto visit = with_choices(choices, given);
    if (regions.empty()) return for_each_world(lists, visit, *said);
    std::size_t number = 0;
    bool going = true;
    auto of_region = [&](std::string_view region) {
      return for_each_world(
          lists,
          [&](const World& world, std::size_t) {
            return world.region != region || (going = visit(world, ++number));
          },
          *said);
    };
    for (const std::string& region : regions) {
      if (!of_region(region)) return false;
      if (!going) return true;
    }
    return of_region("");
  }

  // The same order, but each region's worlds subsector by subsector, A to
  // P by location, then those outside the sector, as maps show them; the
  // lists are read once more for each subsector that a region holds.
  template <typename Visit>
  bool for_each_by_subsector(std::vector<ListFile>& lists, Visit given) const {
    auto visit = with_choices(choices, given);
    // Bit s of held[g]: group g, a region or the worlds without one, holds
    // subsector s (16 for none).
    std::vector<std::uint32_t> held(regions.size() + 1);
    auto group_of = [this](const World& world) {
      if (regions.empty()) return std::size_t{0};
      return static_cast<std::size_t>(std::find(regions.begin(), regions.end(), world.region) -
                                      regions.begin());
    };
    auto place_of = [](const World& world) {
      char letter = subsector_of(world.location);
      return letter == 0 ? 16 : letter - 'A';
    };
    if (!for_each_world(
            lists,
            [&](const World& world, std::size_t) {
              held[group_of(world)] |= std::uint32_t{1} << place_of(world);
              return true;
            },
            *said))
      return false;
    std::size_t number = 0;
    bool going = true;
    for (std::size_t group = 0; group < held.size(); ++group)
      for (int place = 0; place <= 16; ++place) {
        if ((held[group] >> place & 1) == 0) continue;
        if (!for_each_world(
                lists,
                [&](const World& world, std::size_t) {
                  return group_of(world) != group || place_of(world) != place ||
                         (going = visit(world, ++number));
                },
                *said))
          return false;
        if (!going) return true;
      }
    return true;
  }

  // for_each, or for_each_by_subsector when by_subsector.
  template <typename Visit>
  bool for_each(std::vector<ListFile>& lists, bool by_subsector, Visit visit) const {
    return by_subsector ? for_each_by_subsector(lists, visit) : for_each(lists, visit);
  }
};

// What a document says of its run, and how it orders its worlds, once
// the lists are scanned.  The info's views point into the strings here.
struct Document {
  std::string shown_file;
  std::string title;
  std::string command;
  std::string selection;
  std::optional<std::vector<std::string>> columns;
  DocumentInfo info;
  Grouping grouping;
};

// Plans the document of the scanned lists, whose writing and readings of
// the lists add what they have to say to said.
void plan_document(const DocumentOptions& settings, const RunBasics& basics,
                   const std::vector<ListFile>& lists, Document& document, Messages& said);

// Scans the opened lists as settings read them.  False when a list could
// not be read or holds a problem, which it adds to said with the scans'
// warnings.
bool scan_by_settings(std::vector<ListFile>& lists, const DocumentOptions& settings,
                      Messages& said);

// The warnings of what the scans found that settings did not foresee: a
// selection that left every world out, columns to show that no list has,
// and unknown values.
Messages warn_of_scans(const std::vector<ListFile>& lists, const DocumentOptions& settings);

// Plans the document of the scanned lists and writes it in the format of
// basics to out, as write_document does.  With side, the document is a
// file, and side gets the files that the format writes beside it, their
// names beginning with its stem.
struct SideFiles {
  std::string_view stem;
  std::vector<SideFile> files = {};
};
bool write_list_document(const DocumentOptions& settings, const RunBasics& basics,
                         std::vector<ListFile>& lists, console::OutputFile& out,
                         MissingKeys& missing, Messages& said, SideFiles* side = nullptr);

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

// The missing_keys_finding of the format of basics, if any.
Messages warn_of_missing_keys(const RunBasics& basics, const MissingKeys& counted);

}  // namespace documents

#endif  // CULTURE_DOCUMENTS_LIST_DOCUMENT_H_
