#include "worlds/table_folder.h"

#include <memory>

#include "strings/entries.h"
#include "worlds/document.h"
#include "worlds/file_names.h"
#include "worlds/output_file.h"

namespace worlds {

std::string write_table_folder(std::string_view folder, const std::vector<RollTable>& tables,
                               std::string_view string_file, bool known_utf8) {
  std::vector<std::unique_ptr<ReplacingOutput>> outputs;
  for (const RollTable& table : tables) {
    auto& output = outputs.emplace_back(std::make_unique<ReplacingOutput>());
    const std::string name = name_in_folder(folder, table.file_name);
    if (std::optional<std::string> problem = output->begin(name)) return *problem;
    // A table's name may be a link to the string file the run reads.
    if (output->replaced().same_file(strings::loaded_file_identity()))
      return "--output=" + name + " names the string file " + std::string(string_file) +
             "; refused";
    write_roll_table(output->file(), table, string_file, known_utf8);
    put(output->file(), "\n");
  }
  // A write that failed is found before any file takes its name; commit
  // says why and removes the new file, and the others go with outputs.
  for (auto& output : outputs) {
    output->file().flush();
    if (output->file().failed())
      if (std::optional<std::string> problem = output->commit()) return *problem;
  }
  for (auto& output : outputs)
    if (std::optional<std::string> problem = output->commit()) return *problem;
  return {};
}

}  // namespace worlds
