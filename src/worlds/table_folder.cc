#include "worlds/table_folder.h"

#include <memory>

#include "worlds/document.h"
#include "worlds/file_names.h"
#include "worlds/output_file.h"

namespace worlds {

std::string write_table_folder(std::string_view folder, const std::vector<RollTable>& tables,
                               std::string_view string_file, bool known_utf8) {
  std::vector<std::unique_ptr<ReplacingOutput>> outputs;
  std::string problem;
  for (const RollTable& table : tables) {
    auto& output = outputs.emplace_back(std::make_unique<ReplacingOutput>());
    if (!output->create(name_in_folder(folder, table.file_name), problem)) return problem;
    write_roll_table(output->file(), table, string_file, known_utf8);
    put(output->file(), "\n");
  }
  // A write that failed is found before any file takes its name; commit
  // says why and removes the new file, and the others go with outputs.
  for (auto& output : outputs) {
    output->file().flush();
    if (output->file().failed() && !output->commit(problem)) return problem;
  }
  for (auto& output : outputs)
    if (!output->commit(problem)) return problem;
  return {};
}

}  // namespace worlds
