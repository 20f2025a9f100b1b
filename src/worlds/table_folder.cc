#include "worlds/table_folder.h"

#include <memory>

#include "documents/document.h"
#include "documents/file_names.h"
#include "strings/entries.h"
#include "worlds/diagnostics.h"
#include "worlds/list_files.h"
#include "worlds/output_file.h"

namespace worlds {

namespace {

// Begins the table's file, or says why it is not written.
engine::Result<void, FolderFileProblem> begin_table(console::Files& files, ReplacingOutput& output,
                                                    const std::string& name,
                                                    const strings::StringFile& file,
                                                    std::string_view string_file) {
  if (auto begun = output.begin_in_folder(files, name); !begun) return begun;
  // Links and hard links are refused already; the string file kept in the
  // folder under a table's name would be the last way to reach it.
  if (output.replaced().same_file(file.identity()))
    return engine::Failure{FolderFileProblem{
        name + " is the string file " + std::string(string_file) + "; refused", true}};
  return {};
}

}  // namespace

bool write_table_folder(console::Platform& platform, std::string_view folder,
                        const strings::StringFile& file,
                        const std::vector<documents::RollTable>& tables,
                        std::string_view string_file, bool known_utf8) {
  std::vector<std::unique_ptr<ReplacingOutput>> outputs;
  bool refused = false;
  for (const documents::RollTable& table : tables) {
    auto output = std::make_unique<ReplacingOutput>();
    const std::string name =
        documents::name_in_folder(folder, table.file_name, console::folder_separators());
    if (auto begun = begin_table(platform, *output, name, file, string_file); !begun) {
      report(platform, begun.error().message);
      if (!begun.error().refused) return false;
      refused = true;
      continue;
    }
    write_roll_table(output->file(), file, table, string_file, known_utf8);
    documents::put(output->file(), "\n");
    outputs.push_back(std::move(output));
  }
  // A write that failed is found before any file takes its name; commit
  // says why and removes the new file, and the others go with outputs.
  for (auto& output : outputs) {
    output->file().flush();
    if (output->file().failed())
      if (engine::Result<void> committed = output->commit(); !committed) {
        report(platform, committed.error());
        return false;
      }
  }
  for (auto& output : outputs)
    if (engine::Result<void> committed = output->commit(); !committed) {
      report(platform, committed.error());
      return false;
    }
  return !refused;
}

bool write_table_files(const FolderRun& run) {
  const strings::StringFile& file = *run.info.strings;
  return write_table_folder(run.platform, run.folder, file, documents::roll_tables(file),
                            run.info.string_file, run.info.string_file_utf8);
}

}  // namespace worlds
