/*
 * Stands in for the disk, screen, keyboard and environment with strings and maps that a test fills
 * before a run and inspects after it. Inputs are opened from files as copies of their bytes, while
 * outputs go into written, under the name that resolve gives. Sets of names such as uncreatable,
 * unwritable and unreplaceable pick the operation that fails for a file. The sinks and sources
 * keep references to the platform or its strings, so the platform must outlive what it hands out.
 */
#include "support/memory_platform.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "console/data_search.h"

namespace console {
namespace {

// Appends straight to a string owned elsewhere, so the bytes can be inspected without a flush.
// That string must outlive the sink.
class StringSink : public OutputFile {
 public:
  explicit StringSink(std::string& target, bool fails = false, bool close_fails = false)
      : target_(target), fails_(fails), close_fails_(close_fails) {}
  void write(const char* data, std::size_t size) override {
    // A failing sink drops the bytes, leaving the target as it was. The caller learns of it from
    // failed() or finish().
    if (!fails_ && size > 0) target_.append(data, size);
  }
  void flush() override {}
  bool failed() const override { return fails_ || closed_badly_; }
  std::string failure_reason() const override {
    if (fails_) return "No space left on device";
    return closed_badly_ ? "Input/output error" : std::string();
  }
  bool finish() override {
    // A close failure shows only from here on: until finish() is called, failed() is false for a
    // sink that is to fail at closing.
    closed_badly_ = close_fails_;
    return !failed();
  }

 private:
  std::string& target_;
  bool fails_;
  bool close_fails_;
  bool closed_badly_ = false;
};

// Counts itself in the platform's open files while it is open.
class StringSource : public InputFile {
 public:
  StringSource(std::string bytes, MemoryPlatform::Step failing, FileIdentity identity,
               MemoryPlatform& platform, bool stream = false)
      : bytes_(std::move(bytes)),
        failing_(failing),
        identity_(identity),
        platform_(platform),
        stream_(stream) {
    // The count goes up before the comparison, so the peak includes this source: with two open and
    // a peak of 2, a third makes both 3.
    platform_.most_open_files = std::max(platform_.most_open_files, ++platform_.open_files);
  }
  ~StringSource() override { close(); }

  bool seek_end() override {
    position_ = bytes_.size();
    return !stream_ && succeeds(MemoryPlatform::Step::seek_end);
  }
  // A stream has no position to report and answers -1 before the failing step is looked at, so
  // failure_reason() is not set by it.
  std::int64_t tell() override {
    if (stream_ || !succeeds(MemoryPlatform::Step::tell)) return -1;
    return static_cast<std::int64_t>(position_);
  }
  bool seek_start() override {
    if (stream_) return false;
    position_ = 0;
    return succeeds(MemoryPlatform::Step::seek_start);
  }
  std::int64_t read(char* buffer, std::size_t size) override {
    if (!succeeds(MemoryPlatform::Step::read)) return -1;
    // The position never passes the end, so the subtraction cannot wrap. With 10 bytes, position 8
    // and size 4 this gives 2, and the next read gives 0 for the end.
    std::size_t count = std::min(size, bytes_.size() - position_);
    if (count > 0) std::memcpy(buffer, bytes_.data() + position_, count);
    position_ += count;
    return static_cast<std::int64_t>(count);
  }
  bool close() override {
    // The destructor calls close() again after an explicit close, and open_ keeps the count from
    // going down twice. A close that is set to fail still counts the file as closed.
    if (open_) --platform_.open_files;
    open_ = false;
    return succeeds(MemoryPlatform::Step::close);
  }
  FileIdentity identity() override { return identity_; }
  std::string failure_reason() const override { return failure_; }

 protected:
  std::string& bytes() { return bytes_; }

 private:
  // At most one step fails per source, each time it is tried. Step::none matches no step, and
  // Step::open is dealt with in open_file before a source exists.
  bool succeeds(MemoryPlatform::Step step) {
    if (step != failing_) return true;
    failure_ = "Input/output error";
    return false;
  }

  std::string bytes_;
  MemoryPlatform::Step failing_;
  FileIdentity identity_;
  MemoryPlatform& platform_;
  bool stream_;
  bool open_ = true;
  std::size_t position_ = 0;
  std::string failure_;
};

// Takes the place of the file at commit, or fails as the platform says.
class MemoryReplacement : public ReplacingFile {
 public:
  MemoryReplacement(MemoryPlatform& platform, std::string target, FileIdentity replaced)
      : platform_(platform),
        target_(std::move(target)),
        replaced_(replaced),
        sink_(bytes_, platform.unwritable.contains(target_),
              platform.unclosable.contains(target_)) {}
  OutputFile& output() override { return sink_; }
  FileIdentity replaced() const override { return replaced_; }
  engine::Result<void, ReplaceFailure> commit() override {
    // Both failures return before the maps are touched, so a failed commit leaves the old file as
    // it was. On success the name moves from files to written.
    if (!sink_.finish()) return not_written(sink_);
    if (platform_.unreplaceable.contains(target_))
      return engine::Failure{
          ReplaceFailure{ReplaceProblem::not_renamed, "Device or resource busy", 0}};
    platform_.files.erase(target_);
    platform_.written[target_] = bytes_;
    return {};
  }

 private:
  MemoryPlatform& platform_;
  std::string target_;
  FileIdentity replaced_;
  std::string bytes_;
  // Declared last because its initializer reads target_ and refers to bytes_, and members are
  // initialized in the order of declaration.
  StringSink sink_;
};

// Writes go to the end and leave the read position alone: after writing "ab" and reading both
// bytes, writing "c" makes the next read give "c". The inner source also counts it among the open
// files.
class StringSpool : public SpoolFile {
 public:
  explicit StringSpool(MemoryPlatform& platform)
      : source_(std::string(), MemoryPlatform::Step::none, {}, platform) {}
  bool seek_end() override { return source_.seek_end(); }
  std::int64_t tell() override { return source_.tell(); }
  bool seek_start() override { return source_.seek_start(); }
  std::int64_t read(char* buffer, std::size_t size) override { return source_.read(buffer, size); }
  bool close() override { return source_.close(); }
  FileIdentity identity() override { return {}; }
  std::string failure_reason() const override { return source_.failure_reason(); }
  bool write(const char* data, std::size_t size) override {
    source_.append(data, size);
    return true;
  }

 private:
  // Exists to reach the protected bytes(), which the spool could not call on a plain StringSource
  // member.
  class Source : public StringSource {
   public:
    using StringSource::StringSource;
    void append(const char* data, std::size_t size) { bytes().append(data, size); }
  };
  Source source_;
};

}  // namespace

OutputFile& MemoryPlatform::screen() {
  if (!screen_) screen_ = std::make_unique<StringSink>(screen_bytes);
  return *screen_;
}

// Null tells the caller that there is no prompt terminal apart from the screen. The platform keeps
// ownership of the sink it returns.
OutputFile* MemoryPlatform::prompt_terminal() {
  if (!separate_prompt_terminal) return nullptr;
  if (!prompt_terminal_) prompt_terminal_ = std::make_unique<StringSink>(prompt_terminal_bytes);
  return prompt_terminal_.get();
}

int MemoryPlatform::next_input_byte() {
  if (input.empty()) return 0;
  // The cast keeps bytes above 127 positive, so 0xFF comes back as 255. A result of 0 means either
  // a zero byte or no input left.
  auto byte = static_cast<unsigned char>(input.front());
  input.erase(0, 1);
  return byte;
}

int MemoryPlatform::wait_for_key() {
  // Records how much was on the screen when the wait began, so a test can tell what had been
  // written by then. The flag is true for a key and false for a line.
  waits.push_back({true, screen_bytes.size()});
  return next_input_byte();
}

void MemoryPlatform::wait_for_line() {
  waits.push_back({false, screen_bytes.size()});
  next_input_byte();
}

// Follows one link only: with a linked to b and b linked to c, a gives b.
std::string MemoryPlatform::resolve(const std::string& name) const {
  auto link = links.find(name);
  return link == links.end() ? name : link->second;
}

FileIdentity MemoryPlatform::identity_of(const std::string& name) const {
  // Only the hash of the resolved name varies, so a link and its target get the same identity.
  return {true, 1, std::hash<std::string>{}(resolve(name))};
}

OpenedInput MemoryPlatform::open_input(const char* name) { return open_file(name, false); }

OpenedInput MemoryPlatform::open_readable(const char* name) { return open_file(name, true); }

OpenedInput MemoryPlatform::open_file(const std::string& name, bool any_kind) {
  const std::string file = resolve(name);
  auto found = files.find(file);
  auto step = failing_step.find(file);
  Step failing = step == failing_step.end() ? Step::none : step->second;
  // A missing file is reported as missing even when its opening is also set to fail.
  if (found == files.end() || failing == Step::open)
    return engine::Failure{found == files.end() ? "No such file or directory"
                                                : "Permission denied"};
  bool fifo = fifos.contains(file);
  if (fifo && !any_kind) return engine::Failure{"not a regular file"};
  auto source =
      std::make_unique<StringSource>(found->second, failing, identity_of(file), *this, fifo);
  // The source already has its own copy, so this changes what the next opening sees. With "1" in
  // files and versions "2" and "3", successive openings read 1, 2, 3 and then 3 again.
  auto versions = next_versions.find(file);
  if (versions != next_versions.end() && !versions->second.empty()) {
    found->second = versions->second.front();
    versions->second.erase(versions->second.begin());
  }
  return source;
}

OpenedSpool MemoryPlatform::create_spool() {
  if (spool_fails) return engine::Failure{"No space left on device"};
  return std::make_unique<StringSpool>(*this);
}

namespace {

// The false flag sets these failures apart from the one in create_output for the file to be kept,
// which has true and no reason.
engine::Failure<OutputFailure> output_failed(std::string reason) {
  return {{false, std::move(reason)}};
}

// An empty name, or one that cannot be created.
engine::Failure<OutputFailure> not_created(const char* name) {
  return output_failed(*name == '\0' ? "No such file or directory" : "Permission denied");
}

}  // namespace

OpenedOutput MemoryPlatform::create_output(const char* name, const FileIdentity& keep) {
  if (*name == '\0' || uncreatable.contains(name)) return not_created(name);
  // Must come before the clear below, or the file the caller wants kept would lose its bytes.
  if (identity_of(name).same_file(keep)) return engine::Failure{OutputFailure{true, {}}};
  const std::string file = resolve(name);
  std::string& target = written[file];
  target.clear();
  return std::make_unique<StringSink>(target, unwritable.contains(file), unclosable.contains(file));
}

OpenedInput MemoryPlatform::open_standard_input() {
  std::string bytes;
  // Takes all the input at once, so later key waits get 0 and a second opening is empty.
  bytes.swap(input);
  return std::make_unique<StringSource>(std::move(bytes), Step::none, FileIdentity{}, *this, true);
}

OpenedOutput MemoryPlatform::create_new_output(const char* name) {
  const std::string file = resolve(name);
  if (*name == '\0' || uncreatable.contains(file)) return not_created(name);
  // Creation is exclusive, and the entry made below exists at once, so a second call for the same
  // name fails even if nothing was written.
  if (files.contains(file) || written.contains(file)) return output_failed("File exists");
  return std::make_unique<StringSink>(written[file], unwritable.contains(file),
                                      unclosable.contains(file));
}

FileChange MemoryPlatform::replace_file(const char* from, const char* to) {
  auto source = written.find(resolve(from));
  if (source == written.end() || unreplaceable.contains(to))
    return output_failed("Device or resource busy");
  // The bytes are taken out before the erase destroys their entry, which also keeps them when both
  // names resolve to the same file.
  std::string bytes = std::move(source->second);
  written.erase(source);
  files.erase(resolve(to));
  written[resolve(to)] = std::move(bytes);
  return {};
}

// A name that has no file fails as on a disk.
FileChange MemoryPlatform::remove_file(const char* name) {
  // The sum makes both erasures run, where a short-circuiting "or" would skip the second after the
  // first succeeded.
  if (written.erase(resolve(name)) + files.erase(resolve(name)) == 0)
    return output_failed("No such file or directory");
  return {};
}

// The first matching refusal wins. Failures of writing, closing and renaming are not looked at
// here but come out at commit.
Replacement MemoryPlatform::begin_replacement(const char* name) {
  const std::string given = name;
  const std::string file = resolve(given);
  auto refused = [](ReplaceProblem problem, std::string detail = {}, std::uint64_t count = 0) {
    return Replacement{engine::Failure{ReplaceFailure{problem, std::move(detail), count}}};
  };
  if (given.empty()) return refused(ReplaceProblem::not_writable, "No such file or directory");
  if (given == "." || given.ends_with('/') || folders.contains(file))
    return refused(ReplaceProblem::folder);
  // The detail is the link's target, the name that has no file.
  if (links.contains(given) && !files.contains(file))
    return refused(ReplaceProblem::dangling_link, file);
  if (auto found = other_names.find(file); found != other_names.end())
    return refused(ReplaceProblem::other_names, {}, found->second);
  if (read_only.contains(file)) return refused(ReplaceProblem::not_writable, "Permission denied");
  if (uncreatable.contains(file)) return refused(ReplaceProblem::no_new_file, "Permission denied");
  FileIdentity replaced = files.contains(file) ? identity_of(file) : FileIdentity{};
  // Built on the resolved name, so replacing through a link changes its target and leaves the link
  // in place.
  return std::make_unique<MemoryReplacement>(*this, file, replaced);
}

Replacement MemoryPlatform::begin_own_replacement(const char* name) {
  auto refused = [](ReplaceProblem problem) {
    return Replacement{engine::Failure{ReplaceFailure{problem, {}, 0}}};
  };
  // Checked before begin_replacement, which would follow the link and replace its target.
  if (links.contains(name)) return refused(ReplaceProblem::link);
  if (fifos.contains(name)) return refused(ReplaceProblem::not_regular);
  return begin_replacement(name);
}

OpenedInput MemoryPlatform::open_own_input(const char* name) {
  if (links.contains(name)) return engine::Failure{"Too many levels of symbolic links"};
  return open_file(name, false);
}

FileIdentity MemoryPlatform::standard_input_identity() {
  return standard_input_file.empty() ? FileIdentity{} : identity_of(standard_input_file);
}

bool MemoryPlatform::name_exists(const char* name) {
  // The name is not resolved, so a link counts as existing even when its target does not.
  return files.contains(name) || links.contains(name) || folders.contains(name);
}

std::vector<std::string> MemoryPlatform::installed_file_candidates(const char* file_name) {
  // The lookup goes through environment(), so the candidates follow the variables set by the test
  // and not those of the test process.
  return xdg_data_candidates([this](const char* variable) { return environment(variable); },
                             installed_dir, file_name);
}

// A variable set to an empty string is returned as such, distinct from one that is not set.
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
