#include "web/page_worlds.h"

#include <memory>
#include <utility>

#include "documents/choices.h"
#include "documents/document_options.h"
#include "documents/formats.h"
#include "documents/list_document.h"
#include "engine/shown.h"
#include "strings/locate.h"

namespace web {
namespace {

using documents::status_failed;
using documents::status_usage;

// The formats of one document from the lists, as culture-worlds names
// them; the page writes no folder and has no string file's tables to offer.
const documents::FormatEntry* find_page_format(std::string_view name) {
  const documents::FormatEntry* format = documents::find_format(name);
  if (format == nullptr || format->document == nullptr || !format->reads_lists) return nullptr;
  return format;
}

// The document's bytes up to most_document_bytes: a write past them
// fails, which ends the document.
class BoundedOutput final : public console::OutputFile {
 public:
  explicit BoundedOutput(std::string& target) : target_(target) {}
  void write(const char* data, std::size_t size) override {
    failed_ = failed_ || size > most_document_bytes - target_.size();
    if (!failed_ && size > 0) target_.append(data, size);
  }
  void flush() override {}
  bool failed() const override { return failed_; }

 private:
  std::string& target_;
  bool failed_ = false;
};

// The page's refusal of a list beyond its limits, said as culture-worlds
// says a list's problems, with the program that writes its document.
void refuse(documents::Messages& said, const std::string& list, const std::string& what) {
  said.push_back(list + ": " + what + ", the most the page takes: culture-worlds writes its " +
                 "document");
}

void add(documents::Messages& said, const documents::Messages& more) {
  said.insert(said.end(), more.begin(), more.end());
}

// The steps of culture-worlds' run after its command line, with the list
// held in memory: the string file's bytes told of, the list read and
// scanned, and the document planned and written.
int write_worlds(const strings::StringFile& file, const documents::DocumentOptions& settings,
                 const documents::FormatEntry& format, std::string list, console::OutputFile& out,
                 const documents::Choices* choices, documents::Messages& said) {
  documents::RunBasics basics;
  basics.format = &format;
  basics.strings = &file;
  basics.choices = choices;
  basics.seed = *settings.seed;
  basics.string_file = strings::string_file_name;
  basics.utf8 = documents::string_file_is_utf8(file);
  add(said, documents::warn_of_bytes_not_utf8(basics));
  std::vector<documents::ListFile> lists(1);
  lists[0].name = settings.lists[0];
  documents::take_in(lists[0],
                     std::make_unique<BytesFile>(std::move(list), console::FileIdentity{}));
  if (!documents::scan_by_settings(lists, settings, said)) return status_failed;
  if (lists[0].scan.worlds > most_worlds) {
    refuse(said, lists[0].name,
           "the list has " + engine::grouped(static_cast<std::int64_t>(lists[0].scan.worlds)) +
               " worlds, more than " + engine::grouped(static_cast<std::int64_t>(most_worlds)));
    return status_failed;
  }
  add(said, documents::warn_of_scans(lists, settings));
  documents::MissingKeys missing;
  // A failed write ends the worlds early, which write_document does not
  // count as a failure: the output tells.
  const bool written = documents::write_list_document(settings, basics, lists, out, missing, said);
  if (out.failed()) {
    refuse(said, lists[0].name,
           "its document is larger than " +
               engine::grouped(static_cast<std::int64_t>(most_document_bytes)) + " bytes");
    return status_failed;
  }
  if (!written) return status_failed;
  add(said, documents::warn_of_missing_keys(basics, missing));
  return 0;
}

// A problem of the page's own choices, said as culture-worlds says one of
// a file's.
void report_choice_problem(documents::Messages& said, const documents::ChoiceProblem& problem) {
  said.push_back("the page's choices: line " + std::to_string(problem.line) + ": " +
                 problem.message);
}

}  // namespace

WorldsDocument worlds_document(const strings::StringFile& file, WorldList list,
                               std::string_view format, std::uint16_t seed,
                               const WorldList& choices) {
  WorldsDocument document;
  const documents::FormatEntry* page_format = find_page_format(format);
  if (page_format == nullptr) {
    document.status = status_usage;
    document.diagnostics.push_back("culture-worlds: the page writes no format " +
                                   std::string(format));
    return document;
  }
  documents::DocumentOptions settings;
  settings.format = page_format->name;
  settings.seed = seed;
  settings.lists = {list.name};
  if (!choices.bytes.empty()) settings.choices = choices.name;
  documents::Messages said;
  if (list.bytes.size() > most_list_bytes) {
    refuse(said, list.name,
           "the list is larger than " +
               engine::grouped(static_cast<std::int64_t>(most_list_bytes)) + " bytes");
    document.status = status_failed;
  } else {
    engine::Result<documents::Choices, documents::ChoiceErrors> chosen =
        choices.bytes.empty() ? documents::Choices() : documents::read_choices(choices.bytes);
    if (!chosen) {
      for (const documents::ChoiceProblem& problem : chosen.error().kept)
        report_choice_problem(said, problem);
      document.status = status_failed;
    } else {
      BoundedOutput out(document.bytes);
      document.status = write_worlds(file, settings, *page_format, std::move(list.bytes), out,
                                     chosen->empty() ? nullptr : &*chosen, said);
    }
  }
  if (document.status != 0) document.bytes.clear();
  for (const std::string& message : said)
    document.diagnostics.push_back(documents::diagnostic_line(message));
  return document;
}

}  // namespace web
