#include "console/windows_replacement.h"

#include <windows.h>

#include <random>
#include <string>

#include "console/sink_files.h"
#include "console/windows_files.h"

namespace console {
namespace {

// Tries before giving up, each name as likely to be taken as the last.
constexpr int temporary_attempts = 100;
constexpr int name_part_length = 10;
// What a replaced file keeps of its attributes besides what ReplaceFileW
// keeps.
constexpr DWORD kept_attributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

engine::Failure<ReplaceFailure> system_failure(ReplaceProblem problem, DWORD error) {
  return {{problem, system_message(error), 0}};
}

// The new file that a console event ending the run (Ctrl-C, Ctrl-Break,
// the window closed, logoff, shutdown) deletes first.  The handler runs
// on a thread of its own, so the name is taken and given up under a lock.
SRWLOCK doomed_lock = SRWLOCK_INIT;
std::wstring doomed;

BOOL WINAPI delete_doomed(DWORD) {
  AcquireSRWLockExclusive(&doomed_lock);
  if (!doomed.empty()) DeleteFileW(doomed.c_str());
  doomed.clear();
  ReleaseSRWLockExclusive(&doomed_lock);
  // The next handler, in the end the system's, ends the run as usual.
  return FALSE;
}

class BesideFile : public ReplacingFile {
 public:
  BesideFile(HANDLE handle, std::wstring path, std::wstring target, FileIdentity old,
             DWORD attributes)
      : path_(std::move(path)),
        target_(std::move(target)),
        old_(old),
        attributes_(attributes),
        sink_(handle, false) {}
  ~BesideFile() override {
    sink_.close();
    discard();
  }
  OutputFile& output() override { return sink_; }
  FileIdentity replaced() const override { return old_; }

  // ReplaceFileW gives the new file the old one's attributes, security and
  // streams; a new name only needs to move.  Both write through.
  engine::Result<void, ReplaceFailure> commit() override {
    sink_.flush();
    if (!sink_.failed() && !FlushFileBuffers(sink_.handle())) sink_.fail_with(GetLastError());
    sink_.close();
    if (sink_.failed()) {
      discard();
      return not_written(sink_);
    }
    // Set here too, as not every ReplaceFileW copies them.
    if (old_.known) SetFileAttributesW(path_.c_str(), attributes_ & kept_attributes);
    AcquireSRWLockExclusive(&doomed_lock);
    bool moved = old_.known ? ReplaceFileW(target_.c_str(), path_.c_str(), nullptr,
                                           REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
                            : MoveFileExW(path_.c_str(), target_.c_str(), MOVEFILE_WRITE_THROUGH);
    DWORD error = moved ? ERROR_SUCCESS : GetLastError();
    if (!moved) DeleteFileW(path_.c_str());
    forget();
    ReleaseSRWLockExclusive(&doomed_lock);
    if (!moved) return system_failure(ReplaceProblem::not_renamed, error);
    return {};
  }

 private:
  void discard() {
    if (path_.empty()) return;
    AcquireSRWLockExclusive(&doomed_lock);
    DeleteFileW(path_.c_str());
    forget();
    ReleaseSRWLockExclusive(&doomed_lock);
  }
  // Called under the lock.
  void forget() {
    doomed.clear();
    path_.clear();
    SetConsoleCtrlHandler(delete_doomed, FALSE);
  }

  std::wstring path_;
  std::wstring target_;
  FileIdentity old_;
  DWORD attributes_;
  HandleSink sink_;
};

std::wstring random_name_part() {
  static constexpr wchar_t letters[] = L"abcdefghijkmnpqrstuvwxyz23456789";
  std::random_device source;
  std::wstring part;
  for (int i = 0; i < name_part_length; ++i) part += letters[source() % 32];
  return part;
}

std::wstring folder_of(const std::wstring& path) {
  std::size_t separator = path.find_last_of(L"\\/");
  return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator + 1);
}

// The new file may be deleted while it is open, so that the console
// handler can delete it whatever the main thread is doing.
Replacement beside(const std::wstring& target, FileIdentity old, DWORD attributes) {
  const std::wstring folder = folder_of(target);
  DWORD error = ERROR_FILE_EXISTS;
  for (int attempt = 0; attempt < temporary_attempts; ++attempt) {
    std::wstring path = folder + L".cw-" + random_name_part();
    AcquireSRWLockExclusive(&doomed_lock);
    HANDLE handle = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
      doomed = path;
      SetConsoleCtrlHandler(delete_doomed, TRUE);
    }
    error = handle == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
    ReleaseSRWLockExclusive(&doomed_lock);
    if (handle != INVALID_HANDLE_VALUE)
      return std::make_unique<BesideFile>(handle, std::move(path), target, old, attributes);
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) break;
  }
  return system_failure(ReplaceProblem::no_new_file, error);
}

// The file that the name's links lead to.
std::wstring final_name(HANDLE handle, const std::wstring& name) {
  DWORD size = GetFinalPathNameByHandleW(handle, nullptr, 0, FILE_NAME_NORMALIZED);
  if (size == 0) return name;
  std::wstring path(size, L'\0');
  DWORD got = GetFinalPathNameByHandleW(handle, path.data(), size, FILE_NAME_NORMALIZED);
  if (got == 0 || got >= size) return name;
  path.resize(got);
  return path;
}

// The full name: ReplaceFileW does not take every relative one.
std::wstring full_name(const std::wstring& name) {
  DWORD size = GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
  if (size == 0) return name;
  std::wstring path(size, L'\0');
  DWORD got = GetFullPathNameW(name.c_str(), size, path.data(), nullptr);
  if (got == 0 || got >= size) return name;
  path.resize(got);
  return path;
}

}  // namespace

Replacement begin_windows_replacement(const char* name, bool own_file) {
  std::wstring wide = wide_name(name);
  if (wide.empty()) return system_failure(ReplaceProblem::not_writable, ERROR_INVALID_NAME);
  DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    DWORD error = GetLastError();
    if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND)
      return system_failure(ReplaceProblem::not_writable, error);
    if (wide.back() == L'\\' || wide.back() == L'/')
      return engine::Failure{ReplaceFailure{ReplaceProblem::folder, {}, 0}};
    return beside(full_name(wide), {}, 0);
  }
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    return engine::Failure{ReplaceFailure{ReplaceProblem::folder, {}, 0}};
  if (own_file && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
    return engine::Failure{ReplaceFailure{ReplaceProblem::link, {}, 0}};
  // Read-only is the user's word that the file must not be written, even
  // by one whom the system would let.
  if ((attributes & FILE_ATTRIBUTE_READONLY) != 0)
    return system_failure(ReplaceProblem::not_writable, ERROR_ACCESS_DENIED);
  // Opened to write, as the run would, so that a read-only file, one that
  // the user may not write and one in use are refused here.
  HANDLE handle = CreateFileW(wide.c_str(), GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
      return engine::Failure{ReplaceFailure{ReplaceProblem::dangling_link, {}, 0}};
    return system_failure(ReplaceProblem::not_writable, error);
  }
  if (GetFileType(handle) != FILE_TYPE_DISK) {
    if (!own_file) return std::make_unique<InPlaceFile<HandleSink>>(handle);
    CloseHandle(handle);
    return engine::Failure{ReplaceFailure{ReplaceProblem::not_regular, {}, 0}};
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(handle, &info)) {
    DWORD error = GetLastError();
    CloseHandle(handle);
    return system_failure(ReplaceProblem::not_writable, error);
  }
  FileIdentity old = identity_of(handle);
  std::wstring target =
      (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ? final_name(handle, wide) : full_name(wide);
  CloseHandle(handle);
  if (info.nNumberOfLinks > 1)
    return engine::Failure{
        ReplaceFailure{ReplaceProblem::other_names, {}, info.nNumberOfLinks - 1u}};
  return beside(target, old, info.dwFileAttributes);
}

}  // namespace console
