#include "worlds/list_files.h"

#include <algorithm>
#include <cstring>

#include "engine/shown.h"

namespace worlds {
namespace {

// A file's bytes held in memory, for standard input.
class HeldInput : public console::InputFile {
 public:
  explicit HeldInput(std::string bytes) : bytes_(std::move(bytes)) {}
  bool seek_end() override {
    position_ = bytes_.size();
    return true;
  }
  std::int64_t tell() override { return static_cast<std::int64_t>(position_); }
  bool seek_start() override {
    position_ = 0;
    return true;
  }
  std::int64_t read(char* buffer, std::size_t size) override {
    std::size_t count = std::min(size, bytes_.size() - position_);
    std::memcpy(buffer, bytes_.data() + position_, count);
    position_ += count;
    return static_cast<std::int64_t>(count);
  }
  bool close() override { return true; }
  console::FileIdentity identity() override { return {}; }

 private:
  std::string bytes_;
  std::size_t position_ = 0;
};

std::unique_ptr<console::InputFile> hold_standard_input() {
  std::unique_ptr<console::InputFile> input = console::open_standard_input();
  if (!input) return nullptr;
  std::string bytes;
  char block[64 * 1024];
  for (;;) {
    std::int64_t got = input->read(block, sizeof block);
    if (got < 0) return nullptr;
    if (got == 0) break;
    bytes.append(block, static_cast<std::size_t>(got));
  }
  return std::make_unique<HeldInput>(std::move(bytes));
}

}  // namespace

std::string where(const ListFile& list, std::size_t line) {
  return line == 0 ? list.name : list.name + ":" + std::to_string(line);
}

// Escaped here, where every diagnostic leaves, so that no name in one can
// act on the terminal, whichever message names it.
void report(const std::string& message) {
  console::write_error("culture-worlds: " + engine::escaped(message));
}

bool open_lists(const std::vector<std::string>& names, std::vector<ListFile>& lists) {
  std::vector<std::string> wanted = names;
  if (wanted.empty()) wanted.emplace_back(standard_input_argument);
  bool all = true;
  for (const std::string& name : wanted) {
    ListFile list;
    if (name == standard_input_argument) {
      list.name = standard_input_name;
      list.file = hold_standard_input();
    } else {
      list.name = name;
      list.file = console::open_input(name.c_str());
    }
    if (!list.file) {
      report("cannot read " + list.name + ": " + console::input_failure_reason());
      all = false;
      continue;
    }
    lists.push_back(std::move(list));
  }
  return all;
}

bool scan_lists(std::vector<ListFile>& lists, const ListOptions& options) {
  bool clean = true;
  for (ListFile& list : lists) {
    list.scan = scan_list(*list.file, options);
    for (const ListProblem& problem : list.scan.problems)
      report(where(list, problem.line) + ": " + problem.message);
    std::size_t unshown = list.scan.problem_count - list.scan.problems.size();
    if (unshown > 0)
      report(list.name + ": " + std::to_string(unshown) + " more lines with problems");
    if (list.scan.problem_count > 0) clean = false;
  }
  return clean;
}

}  // namespace worlds
