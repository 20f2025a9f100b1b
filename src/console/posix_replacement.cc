#include "console/posix_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>

#include "console/posix_writes.h"
#include "console/removal_on_signal.h"
#include "console/sink_files.h"

#if defined(__linux__)
#include <sys/random.h>
#endif

namespace console {
namespace {

// Tries before giving up, each name as likely to be taken as the last.
constexpr int temporary_attempts = 100;
constexpr std::size_t name_part_length = 10;

engine::Failure<ReplaceFailure> system_failure(ReplaceProblem problem, int error) {
  return {{problem, std::strerror(error), 0}};
}

std::string folder_of(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A rename is on disk once its folder is; only a help against a crash,
// so a folder that cannot be synced changes nothing.
void sync_folder(const std::string& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  ::close(fd);
}

class BesideFile : public ReplacingFile {
 public:
  BesideFile(TemporaryFile temporary, std::string target, std::optional<struct stat> old)
      : path_(std::move(temporary.path)),
        target_(std::move(target)),
        old_(old),
        sink_(temporary.fd, false) {}
  ~BesideFile() override {
    sink_.close();
    discard();
  }
  OutputFile& output() override { return sink_; }
  FileIdentity replaced() const override {
    if (!old_) return {};
    return {true, static_cast<std::uint64_t>(old_->st_dev),
            static_cast<std::uint64_t>(old_->st_ino)};
  }

  engine::Result<void, ReplaceFailure> commit() override {
    sink_.flush();
    if (!sink_.failed()) keep_owner_and_mode();
    // A file system that cannot sync a file says EINVAL; it still writes.
    if (!sink_.failed() && fsync(sink_.descriptor()) != 0 && errno != EINVAL)
      sink_.fail_with(errno);
    sink_.close();
    if (sink_.failed()) {
      discard();
      return not_written(sink_);
    }
    RemovalSignalsHeld held;
    int renamed = std::rename(path_.c_str(), target_.c_str()) == 0 ? 0 : errno;
    if (renamed != 0) ::unlink(path_.c_str());
    forget_removal();
    path_.clear();
    if (renamed != 0) return system_failure(ReplaceProblem::not_renamed, renamed);
    sync_folder(folder_of(target_));
    return {};
  }

 private:
  // The owner and group go first, as changing them may clear the set-id
  // bits.  Rights meant for an owner or group that could not be kept are
  // not handed to the runner's own.
  void keep_owner_and_mode() {
    if (!old_) return;
    const int fd = sink_.descriptor();
    struct stat now {};
    if (fstat(fd, &now) != 0) return sink_.fail_with(errno);
    if (now.st_uid != old_->st_uid || now.st_gid != old_->st_gid) {
      if (fchown(fd, old_->st_uid, old_->st_gid) != 0)
        static_cast<void>(fchown(fd, static_cast<uid_t>(-1), old_->st_gid));
      if (fstat(fd, &now) != 0) return sink_.fail_with(errno);
    }
    mode_t mode = old_->st_mode & 07777;
    if (now.st_uid != old_->st_uid) mode &= static_cast<mode_t>(~S_ISUID);
    if (now.st_gid != old_->st_gid) mode &= static_cast<mode_t>(~(S_ISGID | S_IRWXG));
    if (fchmod(fd, mode) != 0) sink_.fail_with(errno);
  }

  void discard() {
    if (path_.empty()) return;
    RemovalSignalsHeld held;
    ::unlink(path_.c_str());
    forget_removal();
    path_.clear();
  }

  std::string path_;
  std::string target_;
  std::optional<struct stat> old_;
  DescriptorSink sink_;
};

Replacement beside(const std::string& target, std::optional<struct stat> old) {
  // A file that is replaced is private until it has the old file's mode.
  TemporaryFile temporary;
  {
    RemovalSignalsHeld held;
    temporary = create_temporary(folder_of(target), old ? 0600 : 0666);
  }
  if (temporary.fd < 0) return system_failure(ReplaceProblem::no_new_file, temporary.error);
  return std::make_unique<BesideFile>(std::move(temporary), target, old);
}

// The text of the link at name, for saying where it points.
std::string link_text(const char* name) {
  char text[4096];
  ssize_t length = readlink(name, text, sizeof text);
  return length > 0 ? std::string(text, static_cast<std::size_t>(length)) : std::string();
}

Replacement missing_file(const char* name) {
  struct stat link {};
  if (lstat(name, &link) == 0 && S_ISLNK(link.st_mode))
    return engine::Failure{ReplaceFailure{ReplaceProblem::dangling_link, link_text(name), 0}};
  std::string path = name;
  if (path.ends_with('/')) return engine::Failure{ReplaceFailure{ReplaceProblem::folder, {}, 0}};
  return beside(path, std::nullopt);
}

// The file that the name's links lead to, whose folder gets the new file.
std::optional<std::string> final_name(const char* name) {
  struct stat link {};
  if (lstat(name, &link) != 0 || !S_ISLNK(link.st_mode)) return std::string(name);
  char* resolved = realpath(name, nullptr);
  if (resolved == nullptr) return std::nullopt;
  std::string path = resolved;
  std::free(resolved);  // NOLINT(cppcoreguidelines-no-malloc): realpath's own
  return path;
}

}  // namespace

std::string random_name_part() {
  unsigned char bytes[name_part_length] = {};
  bool filled = false;
#if defined(__linux__)
  filled = getrandom(bytes, sizeof bytes, 0) == static_cast<ssize_t>(sizeof bytes);
#elif defined(__APPLE__) || defined(__FreeBSD__) || defined(__OpenBSD__) || defined(__NetBSD__)
  arc4random_buf(bytes, sizeof bytes);
  filled = true;
#endif
  if (!filled) {
    std::random_device source;
    for (unsigned char& byte : bytes) byte = static_cast<unsigned char>(source());
  }
  // 32 letters and digits, so that every byte picks one evenly.
  static constexpr char letters[] = "abcdefghijkmnpqrstuvwxyz23456789";
  std::string part;
  for (unsigned char byte : bytes) part += letters[byte % 32];
  return part;
}

TemporaryFile create_temporary(const std::string& folder, mode_t mode, NamePart name_part) {
  TemporaryFile made;
  for (int attempt = 0; attempt < temporary_attempts; ++attempt) {
    made.path = folder + ".cw-" + name_part();
    made.fd = ::open(made.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
    if (made.fd >= 0) {
      remove_on_signal(made.path);
      return made;
    }
    made.error = errno;
    if (made.error != EEXIST) break;
  }
  made.path.clear();
  return made;
}

Replacement begin_posix_own_replacement(const char* name) {
  struct stat info {};
  if (lstat(name, &info) != 0) {
    int error = errno;
    if (error == ENOENT && *name != '\0') return missing_file(name);
    return system_failure(ReplaceProblem::not_writable, error);
  }
  auto refused = [](ReplaceProblem problem, std::uint64_t count = 0) {
    return Replacement{engine::Failure{ReplaceFailure{problem, {}, count}}};
  };
  if (S_ISLNK(info.st_mode)) return refused(ReplaceProblem::link);
  if (S_ISDIR(info.st_mode)) return refused(ReplaceProblem::folder);
  if (!S_ISREG(info.st_mode)) return refused(ReplaceProblem::not_regular);
  if (info.st_nlink > 1)
    return refused(ReplaceProblem::other_names, static_cast<std::uint64_t>(info.st_nlink - 1));
  if (faccessat(AT_FDCWD, name, W_OK, AT_EACCESS) != 0)
    return system_failure(ReplaceProblem::not_writable, errno);
  // The rename replaces whatever the name holds by then, never a file that
  // a link put there since leads to.
  return beside(name, info);
}

Replacement begin_posix_replacement(const char* name) {
  struct stat info {};
  if (stat(name, &info) != 0) {
    int error = errno;
    if (error == ENOENT && *name != '\0') return missing_file(name);
    return system_failure(ReplaceProblem::not_writable, error);
  }
  if (S_ISDIR(info.st_mode)) return engine::Failure{ReplaceFailure{ReplaceProblem::folder, {}, 0}};
  if (!S_ISREG(info.st_mode)) {
    // As a shell's redirection opens it, but never created or emptied.
    int fd = ::open(name, O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return system_failure(ReplaceProblem::not_writable, errno);
    return std::make_unique<InPlaceFile<DescriptorSink>>(fd);
  }
  if (info.st_nlink > 1)
    return engine::Failure{ReplaceFailure{
        ReplaceProblem::other_names, {}, static_cast<std::uint64_t>(info.st_nlink - 1)}};
  // With the effective ids, as opening the file to write it would be
  // judged.
  if (faccessat(AT_FDCWD, name, W_OK, AT_EACCESS) != 0)
    return system_failure(ReplaceProblem::not_writable, errno);
  std::optional<std::string> target = final_name(name);
  if (!target) return system_failure(ReplaceProblem::not_writable, errno);
  return beside(*target, info);
}

}  // namespace console
