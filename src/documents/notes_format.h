// The notes format: one Markdown note per world, as notes apps keep them,
// with YAML front matter that parsers read back exactly, and an index
// note that links every world.  Each note records a digest of what was
// written, so that a later run can tell a note that a referee has edited.
#ifndef CULTURE_DOCUMENTS_NOTES_FORMAT_H_
#define CULTURE_DOCUMENTS_NOTES_FORMAT_H_

#include <string>
#include <string_view>

#include "documents/document.h"
#include "documents/fragments.h"

namespace worlds {

class NotesFormat {
 public:
  explicit NotesFormat(const DocumentInfo& info) : info_(info) {}

  // The note of one world: its front matter (name, location, region,
  // profile, world seed, base seed, string file, each aspect's value and
  // key, the other columns), then its heading, its other columns in one
  // line, and its culture, a paragraph per line.  The world goes into the
  // index, linked by stem.
  std::string world_note(const WorldRecord& record, std::string_view stem);
  // The index note: the title, the run's facts, and a link to every world
  // given to world_note so far.
  std::string index_note() const;

 private:
  const DocumentInfo& info_;
  FragmentCache aspects_;
  std::string index_lines_;
};

// True when the bytes are a note exactly as culture-worlds wrote it: its
// digest line is there and matches the rest.
bool note_is_as_written(std::string_view bytes);

}  // namespace worlds

#endif  // CULTURE_DOCUMENTS_NOTES_FORMAT_H_
