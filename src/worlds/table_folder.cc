#include "worlds/table_folder.h"

#include <memory>

#include "documents/document.h"
#include "documents/file_names.h"
#include "strings/entries.h"
#include "worlds/list_files.h"
#include "worlds/output_file.h"

namespace worlds {

engine::Result<void> write_table_folder(std::string_view folder, const strings::StringFile& file,
                                        const std::vector<RollTable>& tables,
                                        std::string_view string_file, bool known_utf8) {
  std::vector<std::unique_ptr<ReplacingOutput>> outputs;
  for (const RollTable& table : tables) {
    auto& output = outputs.emplace_back(std::make_unique<ReplacingOutput>());
    const std::string name = name_in_folder(folder, table.file_name);
    if (engine::Result<void> begun = output->begin(name); !begun) return begun;
    // A table's name may be a link to the string file the run reads.
    if (output->replaced().same_file(file.identity()))
      return engine::Failure{"--output=" + name + " names the string file " +
                             std::string(string_file) + "; refused"};
    write_roll_table(output->file(), file, table, string_file, known_utf8);
    put(output->file(), "\n");
  }
  // A write that failed is found before any file takes its name; commit
  // says why and removes the new file, and the others go with outputs.
  for (auto& output : outputs) {
    output->file().flush();
    if (output->file().failed())
      if (engine::Result<void> committed = output->commit(); !committed) return committed;
  }
  for (auto& output : outputs)
    if (engine::Result<void> committed = output->commit(); !committed) return committed;
  return {};
}

bool write_table_files(const FolderRun& run) {
  const strings::StringFile& file = *run.info.strings;
  engine::Result<void> written = write_table_folder(
      run.folder, file, roll_tables(file), run.info.string_file, run.info.string_file_utf8);
  if (written) return true;
  report(written.error());
  return false;
}

}  // namespace worlds
