#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "console/buffered_input.h"
#include "console/data_search.h"
#include "console/native_platform.h"
#include "console/posix_replacement.h"
#include "console/posix_writes.h"
#include "console/sink_files.h"
#include "console/terminal.h"

#if defined(__APPLE__)
#include <mach-o/dyld.h>
#elif defined(__FreeBSD__) || defined(__DragonFly__)
#include <sys/sysctl.h>
#include <sys/types.h>
#endif

// Where the build installs the data files: relative to the folder that
// holds the installed program, so that a copy installed under any prefix
// finds its own, and as the absolute folder configured, for systems where
// the program cannot learn its own path.
#ifndef CULTURE_DATA_FROM_PROGRAM
#define CULTURE_DATA_FROM_PROGRAM "../share/culture"
#endif
#ifndef CULTURE_DATA_DIR
#define CULTURE_DATA_DIR "/usr/local/share/culture"
#endif

namespace console {

namespace {

using DescriptorOutput = SinkOutput<DescriptorSink>;

FileIdentity identity_of(const struct stat& info) {
  return {true, static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

FileIdentity identity_of(int fd) {
  struct stat info {};
  if (fd < 0 || fstat(fd, &info) != 0) return {};
  return identity_of(info);
}

engine::Failure<OutputFailure> output_failed(int error) { return {{false, std::strerror(error)}}; }

// A file opened for reading, which keeps the errno of its last failed
// step.  File is InputFile, or SpoolFile for one that is written too.
template <class File>
class DescriptorFile : public File {
 public:
  explicit DescriptorFile(int fd) : fd_(fd) {}
  ~DescriptorFile() override {
    if (fd_ >= 0) ::close(fd_);
  }

  bool seek_end() override { return lseek(fd_, 0, SEEK_END) >= 0 || failed(); }
  std::int64_t tell() override {
    off_t position = lseek(fd_, 0, SEEK_CUR);
    if (position < 0) failed();
    return position;
  }
  bool seek_start() override { return lseek(fd_, 0, SEEK_SET) == 0 || failed(); }

  std::int64_t read(char* buffer, std::size_t size) override {
    std::size_t total = 0;
    while (total < size) {
      ssize_t got = ::read(fd_, buffer + total, size - total);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        failed();
        return -1;
      }
      if (got == 0) break;
      total += static_cast<std::size_t>(got);
    }
    return static_cast<std::int64_t>(total);
  }

  bool close() override {
    int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 || failed();
  }

  FileIdentity identity() override { return identity_of(fd_); }
  std::string failure_reason() const override { return errno_text(failure_); }

 protected:
  int descriptor() const { return fd_; }
  // Returns false, so that a failing step can report itself in one line.
  bool failed() {
    failure_ = errno;
    return false;
  }

 private:
  int fd_;
  int failure_ = 0;
};

using DescriptorInput = DescriptorFile<InputFile>;

// Lists read from anything readable: a temporary file without a name,
// read and written through one descriptor.
class DescriptorSpool : public DescriptorFile<SpoolFile> {
 public:
  using DescriptorFile::DescriptorFile;
  bool write(const char* data, std::size_t size) override {
    return write_all_to(descriptor(), data, size) || failed();
  }
};

// A descriptor of a new file in the folder that has no name there: made
// without one where the system can, else named unpredictably and unlinked
// at once.
int open_unnamed_file(const std::string& folder) {
#ifdef O_TMPFILE
  int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) return fd;
#endif
  std::string name = folder + "/culture-spool-XXXXXX";
  int fd_named = mkstemp(name.data());
  if (fd_named < 0) return -1;
  ::unlink(name.c_str());
  fcntl(fd_named, F_SETFD, FD_CLOEXEC);
  return fd_named;
}

// A descriptor read as a byte stream, as standard input is when it is no
// terminal: a file, a pipe or /dev/null.
class DescriptorStream : public BufferedInput {
 public:
  explicit DescriptorStream(int fd) : fd_(fd) {}

 private:
  std::size_t read_some(unsigned char* data, std::size_t size) override {
    ssize_t got;
    do {
      got = ::read(fd_, data, size);
    } while (got < 0 && errno == EINTR);
    return got > 0 ? static_cast<std::size_t>(got) : 0;
  }

  int fd_;
};

// The full name of the running program, or an empty string where the
// system does not tell it.
std::string program_path() {
  char path[4096];
#if defined(__APPLE__)
  auto size = static_cast<std::uint32_t>(sizeof path);
  if (_NSGetExecutablePath(path, &size) == 0) return path;
#elif defined(__FreeBSD__) || defined(__DragonFly__)
  int name[] = {CTL_KERN, KERN_PROC, KERN_PROC_PATHNAME, -1};
  std::size_t size = sizeof path;
  if (sysctl(name, 4, path, &size, nullptr, 0) == 0) return path;
#else
  for (const char* link : {"/proc/self/exe", "/proc/curproc/exe", "/proc/curproc/file"}) {
    ssize_t length = readlink(link, path, sizeof path - 1);
    if (length > 0) return {path, static_cast<std::size_t>(length)};
  }
#endif
  return {};
}

// The system gives the program's path with links resolved, so folding
// "bin/.." away by the letters alone names the same folder.  No
// std::filesystem here, for the start-up's sake (bench/README.md).
std::string installed_data_dir() {
  std::string folder = folder_from_program(program_path(), CULTURE_DATA_FROM_PROGRAM);
  return folder.empty() ? CULTURE_DATA_DIR : folder;
}

// Tells whether standard output was one of those closed.
bool open_standard_descriptors() {
  bool output_closed = false;
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    output_closed = output_closed || fd == STDOUT_FILENO;
    int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (opened >= 0 && opened != fd) ::close(opened);
  }
  return output_closed;
}

// Whether both descriptors are the same terminal.
bool same_terminal(int fd, int other) {
  struct stat info {};
  struct stat other_info {};
  return isatty(fd) == 1 && isatty(other) == 1 && fstat(fd, &info) == 0 &&
         fstat(other, &other_info) == 0 && info.st_rdev == other_info.st_rdev;
}

// Where the prompts are shown when standard output is no terminal but
// standard input is one: standard error when it is that terminal, else
// the controlling terminal.
std::unique_ptr<OutputFile> open_prompt_terminal() {
  if (isatty(STDOUT_FILENO) == 1) return nullptr;
  if (same_terminal(STDERR_FILENO, STDIN_FILENO))
    return std::make_unique<DescriptorOutput>(STDERR_FILENO, false, true);
  int fd = ::open("/dev/tty", O_WRONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return nullptr;
  return std::make_unique<DescriptorOutput>(fd, true, true);
}

// The file open at fd, unless it is a folder or, with regular_only, no
// regular file: then why it is not read, with the descriptor closed.
OpenedInput checked_input(int fd, bool regular_only) {
  struct stat info {};
  std::string failure = fstat(fd, &info) != 0                    ? errno_text(errno)
                        : S_ISDIR(info.st_mode)                  ? errno_text(EISDIR)
                        : S_ISREG(info.st_mode) || !regular_only ? std::string()
                                                                 : "not a regular file";
  if (!failure.empty()) {
    ::close(fd);
    return engine::Failure{failure};
  }
  return std::make_unique<DescriptorInput>(fd);
}

}  // namespace

struct NativePlatform::State {
  std::unique_ptr<OutputFile> screen;
  bool input_is_terminal = false;
  // Standard input's bytes: for every wait when it is no terminal, and
  // for the wait for Enter when it is.
  std::unique_ptr<BufferedInput> bytes;
  // Looked for at the first prompt.
  bool prompt_terminal_known = false;
  std::unique_ptr<OutputFile> prompt_terminal;
};

NativePlatform::NativePlatform(Keyboard keyboard, BrokenPipe broken_pipe)
    : state_(std::make_unique<State>()) {
  const bool output_closed = open_standard_descriptors();
  if (broken_pipe == BrokenPipe::fails_write) std::signal(SIGPIPE, SIG_IGN);
  state_->input_is_terminal = keyboard == Keyboard::keys && terminal_begin(STDIN_FILENO);
  state_->bytes = std::make_unique<DescriptorStream>(STDIN_FILENO);
  // A program that takes no keys is a filter, which must fail, as sort
  // does, when its output was closed: its screen writes to no descriptor
  // and fails with EBADF.  culture's screen writes on to /dev/null.
  const int output = output_closed && keyboard == Keyboard::none ? -1 : STDOUT_FILENO;
  state_->screen = std::make_unique<DescriptorOutput>(output, false, isatty(output) == 1);
}

NativePlatform::~NativePlatform() {
  state_->screen->flush();
  terminal_end();
}

OutputFile& NativePlatform::screen() { return *state_->screen; }

int NativePlatform::wait_for_key() {
  if (state_->input_is_terminal) return terminal_read_key();
  return state_->bytes->next_key();
}

// On a terminal the whole line up to Enter is taken, so that what was typed
// before Enter does not answer a later prompt.
void NativePlatform::wait_for_line() {
  int byte = state_->bytes->next_byte();
  if (!state_->input_is_terminal) return;
  while (byte >= 0 && byte != '\n') byte = state_->bytes->next_byte();
}

std::int64_t NativePlatform::clock_seconds() {
  return static_cast<std::int64_t>(std::time(nullptr));
}

// Only regular files are read: a directory, a FIFO or a device named like
// the string file fails as if it were missing, without blocking.
OpenedInput NativePlatform::open_input(const char* name) {
  int fd = ::open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return engine::Failure{errno_text(errno)};
  return checked_input(fd, true);
}

// The file is emptied only once it is known not to be the one to keep, so
// that no name or link for that file can lose its bytes.
OpenedOutput NativePlatform::create_output(const char* name, const FileIdentity& keep) {
  int fd = ::open(name, O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd < 0) return output_failed(errno);
  struct stat info {};
  bool known = fstat(fd, &info) == 0;
  if (known && identity_of(info).same_file(keep)) {
    ::close(fd);
    return engine::Failure{OutputFailure{true, {}}};
  }
  if (!known || (S_ISREG(info.st_mode) && ftruncate(fd, 0) != 0)) {
    int error = errno;
    ::close(fd);
    return output_failed(error);
  }
  return std::make_unique<DescriptorOutput>(fd, true, false);
}

bool NativePlatform::name_exists(const char* name) {
  struct stat info {};
  return lstat(name, &info) == 0;
}

bool NativePlatform::is_directory(const char* name) {
  struct stat info {};
  return stat(name, &info) == 0 && S_ISDIR(info.st_mode);
}

std::vector<std::string> NativePlatform::installed_file_candidates(const char* file_name) {
  return xdg_data_candidates([this](const char* variable) { return environment(variable); },
                             installed_data_dir(), file_name);
}

std::optional<std::string> NativePlatform::environment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

OutputFile* NativePlatform::prompt_terminal() {
  if (!state_->prompt_terminal_known && state_->input_is_terminal)
    state_->prompt_terminal = open_prompt_terminal();
  state_->prompt_terminal_known = true;
  return state_->prompt_terminal.get();
}

void NativePlatform::write_error(std::string_view line) {
  std::string text(line);
  text += '\n';
  write_all_to(STDERR_FILENO, text.data(), text.size());
}

// Descriptor 0 is duplicated, so that closing the file leaves standard
// input open.
OpenedInput NativePlatform::open_standard_input() {
  int fd = fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 3);
  if (fd < 0) return engine::Failure{errno_text(errno)};
  return std::make_unique<DescriptorInput>(fd);
}

OpenedOutput NativePlatform::create_new_output(const char* name) {
  int fd = ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd < 0) return output_failed(errno);
  return std::make_unique<DescriptorOutput>(fd, true, false);
}

FileChange NativePlatform::replace_file(const char* from, const char* to) {
  if (std::rename(from, to) != 0) return output_failed(errno);
  return {};
}

FileChange NativePlatform::remove_file(const char* name) {
  if (::unlink(name) != 0) return output_failed(errno);
  return {};
}

OpenedInput NativePlatform::open_readable(const char* name) {
  int fd = ::open(name, O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return engine::Failure{errno_text(errno)};
  return checked_input(fd, false);
}

// TMPDIR when it is set, as other tools take it, else /tmp.
OpenedSpool NativePlatform::create_spool() {
  std::optional<std::string> folder = environment("TMPDIR");
  if (!folder || folder->empty()) folder = "/tmp";
  int fd = open_unnamed_file(*folder);
  if (fd < 0) return engine::Failure{errno_text(errno)};
  return std::make_unique<DescriptorSpool>(fd);
}

bool NativePlatform::standard_input_is_terminal() { return isatty(STDIN_FILENO) == 1; }

Replacement NativePlatform::begin_replacement(const char* name) {
  return begin_posix_replacement(name);
}

Replacement NativePlatform::begin_own_replacement(const char* name) {
  return begin_posix_own_replacement(name);
}

// Looked at before it is opened, since opening a device may act on it;
// checked again once open, against a swap in between.
OpenedInput NativePlatform::open_own_input(const char* name) {
  struct stat info {};
  if (lstat(name, &info) != 0) return engine::Failure{errno_text(errno)};
  if (S_ISLNK(info.st_mode)) return engine::Failure{errno_text(ELOOP)};
  if (S_ISDIR(info.st_mode)) return engine::Failure{errno_text(EISDIR)};
  if (!S_ISREG(info.st_mode)) return engine::Failure{std::string("not a regular file")};
  int fd = ::open(name, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return engine::Failure{errno_text(errno)};
  return checked_input(fd, true);
}

// The folder is opened without following a link, and each entry is
// looked at as it is, so that no link is followed out of it.
std::vector<FolderEntry> NativePlatform::own_folder_entries(const char* name) {
  std::vector<FolderEntry> entries;
  int fd = ::open(name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return entries;
  DIR* folder = fdopendir(fd);
  if (folder == nullptr) {
    ::close(fd);
    return entries;
  }
  while (const dirent* entry = readdir(folder)) {
    const std::string entry_name = entry->d_name;
    if (entry_name == "." || entry_name == "..") continue;
    struct stat info {};
    FolderEntry::Kind kind = FolderEntry::Kind::other;
    if (fstatat(fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0) {
      if (S_ISREG(info.st_mode)) kind = FolderEntry::Kind::regular;
      if (S_ISDIR(info.st_mode)) kind = FolderEntry::Kind::folder;
    }
    entries.push_back({entry_name, kind});
  }
  closedir(folder);
  return entries;
}

std::string_view folder_separators() { return "/"; }

FileIdentity NativePlatform::standard_input_identity() { return identity_of(STDIN_FILENO); }

}  // namespace console
