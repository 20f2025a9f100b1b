// Every world-list format, registered once for every program that writes
// one: its name, its words in culture-worlds' --help, what it reads and
// where it writes.  A format that writes one document is its file pair and
// its entry here; one that writes a folder has its writer in the room of
// the program that writes files.
#ifndef CULTURE_DOCUMENTS_FORMATS_H_
#define CULTURE_DOCUMENTS_FORMATS_H_

#include <memory>
#include <span>
#include <string_view>

#include "console/seams.h"
#include "documents/document.h"
#include "documents/missing_keys.h"
#include "strings/entries.h"

namespace documents {

// Where a format's output goes.
enum class Output {
  document,            // one document, to standard output or --output=FILE
  document_or_folder,  // as a document, or files of its own into --output=FOLDER
  folder,              // files of its own into the folder --output names
};

struct FormatEntry {
  std::string_view name = {};  // as --format names it
  std::string_view help = {};  // as --help lists it among the formats
  // What it writes, as the diagnostics of a format that writes a folder or
  // reads no list tell it ("a note per world").
  std::string_view writes = {};
  bool reads_lists = true;
  // The string file's bytes go out as they are, so that bytes that are not
  // UTF-8 need no warning.
  bool keeps_bytes = false;
  Output output = Output::document;
  // What each text of the string file makes in its output, as the warning
  // of missing keys counts them.
  TextPlace text_place = {"line", "lines", "the document"};
  // The keys that its output asks the string file for and it lacks, for a
  // format whose texts are not those of the worlds' cultures; null for one
  // whose are, which the cultures rolled count.
  MissingKeys (*missing_keys)(const strings::StringFile& file) = nullptr;
  // The writer of its document; null for a format that writes a folder only.
  std::unique_ptr<DocumentFormat> (*document)(console::OutputFile& out) = nullptr;
};

// Every format, the default first.
std::span<const FormatEntry> formats();

// The format that --format names; null for none, which the caller tells.
const FormatEntry* find_format(std::string_view name);

}  // namespace documents

#endif  // CULTURE_DOCUMENTS_FORMATS_H_
