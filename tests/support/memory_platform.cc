#include "support/memory_platform.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "console/data_search.h"

namespace console {
namespace {

class StringSink : public OutputFile {
 public:
  explicit StringSink(std::string& target, bool fails = false, bool close_fails = false)
      : target_(target), fails_(fails), close_fails_(close_fails) {}
  void write(const char* data, std::size_t size) override {
    if (!fails_ && size > 0) target_.append(data, size);
  }
  void flush() override {}
  bool failed() const override { return fails_ || closed_badly_; }
  std::string failure_reason() const override {
    if (fails_) return "No space left on device";
    return closed_badly_ ? "Input/output error" : std::string();
  }
  bool finish() override {
    closed_badly_ = close_fails_;
    return !failed();
  }

 private:
  std::string& target_;
  bool fails_;
  bool close_fails_;
  bool closed_badly_ = false;
};

class StringSource : public InputFile {
 public:
  StringSource(std::string bytes, MemoryPlatform::Step failing, FileIdentity identity,
               std::string& reason)
      : bytes_(std::move(bytes)), failing_(failing), identity_(identity), reason_(reason) {}

  bool seek_end() override {
    position_ = bytes_.size();
    return succeeds(MemoryPlatform::Step::seek_end);
  }
  std::int64_t tell() override {
    if (!succeeds(MemoryPlatform::Step::tell)) return -1;
    return static_cast<std::int64_t>(position_);
  }
  bool seek_start() override {
    position_ = 0;
    return succeeds(MemoryPlatform::Step::seek_start);
  }
  std::int64_t read(char* buffer, std::size_t size) override {
    if (!succeeds(MemoryPlatform::Step::read)) return -1;
    std::size_t count = std::min(size, bytes_.size() - position_);
    std::memcpy(buffer, bytes_.data() + position_, count);
    position_ += count;
    return static_cast<std::int64_t>(count);
  }
  bool close() override { return succeeds(MemoryPlatform::Step::close); }
  FileIdentity identity() override { return identity_; }

 private:
  bool succeeds(MemoryPlatform::Step step) {
    if (step != failing_) return true;
    reason_ = "Input/output error";
    return false;
  }

  std::string bytes_;
  MemoryPlatform::Step failing_;
  FileIdentity identity_;
  std::string& reason_;
  std::size_t position_ = 0;
};

}  // namespace

OutputFile& MemoryPlatform::screen() {
  if (!screen_) screen_ = std::make_unique<StringSink>(screen_bytes);
  return *screen_;
}

OutputFile* MemoryPlatform::prompt_terminal() {
  if (!separate_prompt_terminal) return nullptr;
  if (!prompt_terminal_) prompt_terminal_ = std::make_unique<StringSink>(prompt_terminal_bytes);
  return prompt_terminal_.get();
}

int MemoryPlatform::next_input_byte() {
  if (input.empty()) return 0;
  auto byte = static_cast<unsigned char>(input.front());
  input.erase(0, 1);
  return byte;
}

int MemoryPlatform::wait_for_key() {
  waits.push_back({true, screen_bytes.size()});
  return next_input_byte();
}

void MemoryPlatform::wait_for_line() {
  waits.push_back({false, screen_bytes.size()});
  next_input_byte();
}

std::string MemoryPlatform::resolve(const std::string& name) const {
  auto link = links.find(name);
  return link == links.end() ? name : link->second;
}

FileIdentity MemoryPlatform::identity_of(const std::string& name) const {
  return {true, 1, std::hash<std::string>{}(resolve(name))};
}

std::unique_ptr<InputFile> MemoryPlatform::open_input(const char* name) {
  const std::string file = resolve(name);
  auto found = files.find(file);
  auto step = failing_step.find(file);
  Step failing = step == failing_step.end() ? Step::none : step->second;
  if (found == files.end() || failing == Step::open) {
    failure_reason = found == files.end() ? "No such file or directory" : "Permission denied";
    return nullptr;
  }
  return std::make_unique<StringSource>(found->second, failing, identity_of(file), failure_reason);
}

std::unique_ptr<OutputFile> MemoryPlatform::create_output(const char* name,
                                                          const FileIdentity& keep) {
  create_failure = {};
  if (*name == '\0' || uncreatable.contains(name)) {
    create_failure.reason = *name == '\0' ? "No such file or directory" : "Permission denied";
    return nullptr;
  }
  if (identity_of(name).same_file(keep)) {
    create_failure.kept_file = true;
    return nullptr;
  }
  std::string& target = written[resolve(name)];
  target.clear();
  return std::make_unique<StringSink>(target);
}

std::unique_ptr<InputFile> MemoryPlatform::open_standard_input() {
  std::string bytes;
  bytes.swap(input);
  return std::make_unique<StringSource>(std::move(bytes), Step::none, FileIdentity{},
                                        failure_reason);
}

std::unique_ptr<OutputFile> MemoryPlatform::create_new_output(const char* name) {
  const std::string file = resolve(name);
  create_failure = {};
  if (*name == '\0' || uncreatable.contains(file)) {
    create_failure.reason = *name == '\0' ? "No such file or directory" : "Permission denied";
    return nullptr;
  }
  if (files.contains(file) || written.contains(file)) {
    create_failure.reason = "File exists";
    return nullptr;
  }
  return std::make_unique<StringSink>(written[file], unwritable.contains(file),
                                      unclosable.contains(file));
}

bool MemoryPlatform::replace_file(const char* from, const char* to) {
  create_failure = {};
  auto source = written.find(resolve(from));
  if (source == written.end() || unreplaceable.contains(to)) {
    create_failure.reason = "Device or resource busy";
    return false;
  }
  std::string bytes = std::move(source->second);
  written.erase(source);
  files.erase(resolve(to));
  written[resolve(to)] = std::move(bytes);
  return true;
}

bool MemoryPlatform::remove_file(const char* name) {
  return written.erase(resolve(name)) + files.erase(resolve(name)) > 0;
}

bool MemoryPlatform::name_exists(const char* name) {
  return files.contains(name) || links.contains(name);
}

std::vector<std::string> MemoryPlatform::installed_file_candidates(const char* file_name) {
  return xdg_data_candidates([this](const char* variable) { return environment(variable); },
                             installed_dir, file_name);
}

std::optional<std::string> MemoryPlatform::environment(const char* name) {
  auto found = environment_variables.find(name);
  if (found == environment_variables.end()) return std::nullopt;
  return found->second;
}

void MemoryPlatform::write_error(std::string_view line) {
  error_bytes.append(line);
  error_bytes += '\n';
}

}  // namespace console
