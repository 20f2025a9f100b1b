// A document of worlds, written as it goes: the formats share this outline
// and each writes its own bytes.
#ifndef CULTURE_WORLDS_DOCUMENT_H_
#define CULTURE_WORLDS_DOCUMENT_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/console.h"
#include "worlds/world_culture.h"
#include "worlds/world_list.h"

namespace worlds {

struct DocumentInfo {
  std::uint16_t base_seed = 0;
  std::string_view string_file;
  // Every key and text of the string file is valid UTF-8, so that the
  // formats that promise valid text need not look at each byte.
  bool string_file_utf8 = true;
};

struct WorldRecord {
  const World& world;
  std::size_t number;  // counted from 1 over all lists
  std::uint16_t seed;
  const Culture& culture;
};

// begin, then contents_entry for every world when has_contents, then world
// for every world, then end.  The worlds come in list order both times.
class DocumentFormat {
 public:
  virtual ~DocumentFormat() = default;
  virtual void begin(const DocumentInfo& info) = 0;
  virtual bool has_contents() const { return false; }
  virtual void contents_entry(const World&, std::size_t) {}
  virtual void world(const WorldRecord& record) = 0;
  virtual void end() = 0;
};

// The name, the location in brackets and the profile, as far as the list
// gives them, and what world_marks says: "Ferré (0101) A788899-C",
// "0101 A788899-C" for a world without a name.
std::string world_heading(const World& world);

// What a reader must know beyond the profile as given: ", with unknown
// values", ", with few or no people" (a population of 0), both joined by
// "and", or nothing.
std::string world_marks(const World& world);

inline void put(console::OutputFile& out, std::string_view bytes) {
  out.write(bytes.data(), bytes.size());
}

}  // namespace worlds

#endif  // CULTURE_WORLDS_DOCUMENT_H_
