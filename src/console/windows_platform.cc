#include <windows.h>

#include <cstring>
#include <ctime>
#include <string>

#include "console/buffered_input.h"
#include "console/buffered_output.h"
#include "console/native_platform.h"
#include "console/sink_files.h"
#include "console/windows_console.h"
#include "console/windows_files.h"
#include "console/windows_replacement.h"

namespace console {
namespace {

// A standard handle that is missing (a program started without one) or
// was closed reads as nothing.
HANDLE standard_handle(DWORD which) {
  HANDLE handle = GetStdHandle(which);
  return handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}

// NUL for writing, or null when it cannot be opened.
HANDLE open_null_device() {
  HANDLE handle = CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  return handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}

// A handle that is missing, or that names nothing any more (a standard
// output that the parent closed), takes no write.
bool is_open(HANDLE handle) {
  if (handle == nullptr) return false;
  SetLastError(ERROR_SUCCESS);
  return GetFileType(handle) != FILE_TYPE_UNKNOWN || GetLastError() == ERROR_SUCCESS;
}

bool is_console(HANDLE handle) {
  DWORD mode = 0;
  return handle != nullptr && GetConsoleMode(handle, &mode) != FALSE;
}

// The same text in the user's code page; nothing when some character has
// no byte there, as a name so changed would name another file.
std::optional<std::string> narrow_text(const std::wstring& wide) {
  if (wide.empty()) return std::string();
  BOOL lossy = FALSE;
  int length = static_cast<int>(wide.size());
  int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), length, nullptr, 0,
                                 nullptr, &lossy);
  if (size <= 0 || lossy) return std::nullopt;
  std::string text(static_cast<std::size_t>(size), '\0');
  if (WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), length, text.data(), size,
                          nullptr, &lossy) != size ||
      lossy)
    return std::nullopt;
  return text;
}

// A folder's name in the user's code page.  Where its long name has
// characters that the code page lacks, its short (8.3) name, made of ASCII
// letters, still names it.
std::optional<std::string> narrow_folder(const std::wstring& folder) {
  std::optional<std::string> text = narrow_text(folder);
  if (text || folder.empty()) return text;
  DWORD size = GetShortPathNameW(folder.c_str(), nullptr, 0);
  if (size == 0) return std::nullopt;
  std::wstring short_name(size, L'\0');
  DWORD got = GetShortPathNameW(folder.c_str(), short_name.data(), size);
  if (got == 0 || got >= size) return std::nullopt;
  short_name.resize(got);
  return narrow_text(short_name);
}

std::optional<std::wstring> wide_environment(const wchar_t* name) {
  std::wstring value(256, L'\0');
  for (;;) {
    SetLastError(ERROR_SUCCESS);
    DWORD size = GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size()));
    if (size == 0 && GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
    if (size < value.size()) {
      value.resize(size);
      return value;
    }
    value.assign(size, L'\0');
  }
}

// The folder that holds the running program, without a final backslash.
std::wstring program_folder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    DWORD got = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (got == 0) return {};
    if (got < path.size()) {
      path.resize(got);
      break;
    }
    path.assign(path.size() * 2, L'\0');
  }
  std::size_t separator = path.find_last_of(L"\\/");
  return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator);
}

using HandleOutput = SinkOutput<HandleSink>;

// A file to read; standard input's handle is the process's, and the file
// does not close it.  File is InputFile, or SpoolFile for one that is
// written too.
template <class File>
class HandleFile : public File {
 public:
  explicit HandleFile(HANDLE handle, bool owns = true) : handle_(handle), owns_(owns) {}
  ~HandleFile() override {
    if (handle_ != nullptr && owns_) CloseHandle(handle_);
  }

  bool seek_end() override { return seek(FILE_END) >= 0; }
  std::int64_t tell() override { return seek(FILE_CURRENT); }
  bool seek_start() override { return seek(FILE_BEGIN) == 0; }

  std::int64_t read(char* buffer, std::size_t size) override {
    std::size_t total = 0;
    while (total < size) {
      std::size_t left = size - total;
      auto chunk = static_cast<DWORD>(left < MAXDWORD ? left : MAXDWORD);
      DWORD got = 0;
      // A pipe whose writer has gone fails with ERROR_BROKEN_PIPE: its end.
      if (!ReadFile(handle_, buffer + total, chunk, &got, nullptr))
        return GetLastError() == ERROR_BROKEN_PIPE ? static_cast<std::int64_t>(total) : -1;
      if (got == 0) break;
      total += got;
    }
    return static_cast<std::int64_t>(total);
  }

  bool close() override {
    HANDLE handle = handle_;
    handle_ = nullptr;
    return !owns_ || CloseHandle(handle) != FALSE;
  }

  FileIdentity identity() override { return identity_of(handle_); }

 protected:
  HANDLE handle() const { return handle_; }

 private:
  // Moves to the origin (start, end or where it is) and returns the
  // position there, or -1.
  std::int64_t seek(DWORD origin) {
    LARGE_INTEGER none{};
    LARGE_INTEGER now{};
    if (!SetFilePointerEx(handle_, none, &now, origin)) return -1;
    return now.QuadPart;
  }

  HANDLE handle_;
  bool owns_;
};

using HandleInput = HandleFile<InputFile>;

// Lists read from anything readable: a temporary file that the system
// deletes when its handle closes, read and written through that handle.
class HandleSpool : public HandleFile<SpoolFile> {
 public:
  using HandleFile::HandleFile;
  bool write(const char* data, std::size_t size) override {
    return write_all_to(handle(), data, size);
  }
};

// A standard input that is no console, as a byte stream; without a handle
// its first read is its end.
class HandleStream : public BufferedInput {
 public:
  explicit HandleStream(HANDLE handle) : handle_(handle) {}

 private:
  // A pipe whose writer has gone fails with ERROR_BROKEN_PIPE: its end.
  std::size_t read_some(unsigned char* data, std::size_t size) override {
    DWORD got = 0;
    if (handle_ == nullptr || !ReadFile(handle_, data, static_cast<DWORD>(size), &got, nullptr))
      return 0;
    return got;
  }

  HANDLE handle_;
};

// Only an ordinary file on disk is read: a directory, a pipe or a device
// (NUL, CON, COM1) named like the string file fails as if it were missing.
bool is_ordinary_file(HANDLE handle) {
  if (GetFileType(handle) != FILE_TYPE_DISK) return false;
  BY_HANDLE_FILE_INFORMATION info{};
  return GetFileInformationByHandle(handle, &info) &&
         (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

engine::Failure<std::string> input_failed(DWORD error) { return {system_message(error)}; }

engine::Failure<OutputFailure> output_failed(DWORD error) {
  return {{false, system_message(error)}};
}

// A handle for reading name, or why there is none; flags may add
// FILE_FLAG_OPEN_REPARSE_POINT, to open a link itself.
engine::Result<HANDLE> open_for_reading(const char* name, DWORD flags = FILE_ATTRIBUTE_NORMAL) {
  std::wstring wide = wide_name(name);
  if (wide.empty()) return input_failed(ERROR_INVALID_NAME);
  HANDLE handle = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, flags, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return input_failed(GetLastError());
  return handle;
}

// A handle for writing name, opened or made as disposition says, or why
// there is none.
engine::Result<HANDLE, OutputFailure> open_for_writing(const char* name, DWORD disposition) {
  std::wstring wide = wide_name(name);
  if (wide.empty()) return output_failed(ERROR_INVALID_NAME);
  HANDLE handle = CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, disposition,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return output_failed(GetLastError());
  return handle;
}

}  // namespace

struct NativePlatform::State {
  std::unique_ptr<OutputFile> screen;
  HANDLE errors = nullptr;
  // Standard input: a console, a byte stream (file, pipe, NUL), or none.
  HANDLE input = nullptr;
  bool input_is_console = false;
  // The console's mode is guarded only for a program that reads keys.
  bool guards_console = false;
  // Standard input's bytes, when it is no console.
  std::unique_ptr<BufferedInput> bytes;
  bool screen_is_console = false;
  // Looked for at the first prompt.
  bool prompt_console_known = false;
  std::unique_ptr<OutputFile> prompt_console;
};

bool NativePlatform::standard_input_is_terminal() { return state_->input_is_console; }

NativePlatform::NativePlatform(Keyboard keyboard, BrokenPipe) : state_(std::make_unique<State>()) {
  state_->guards_console = keyboard == Keyboard::keys;
  // A name on a drive without a medium fails quietly instead of asking.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  state_->input = standard_handle(STD_INPUT_HANDLE);
  state_->input_is_console = is_console(state_->input);
  state_->bytes = std::make_unique<HandleStream>(state_->input);
  state_->errors = standard_handle(STD_ERROR_HANDLE);
  // Without standard output culture's screen writes on to NUL, as it
  // writes on to /dev/null on POSIX systems, so that no write of it fails;
  // a program that takes no keys is a filter, whose writes must fail then.
  HANDLE output = standard_handle(STD_OUTPUT_HANDLE);
  const bool owns_output = keyboard == Keyboard::keys && !is_open(output);
  if (owns_output) output = open_null_device();
  state_->screen_is_console = is_console(output);
  state_->screen = std::make_unique<HandleOutput>(output, owns_output, state_->screen_is_console);
  if (state_->guards_console) install_console_guard();
}

NativePlatform::~NativePlatform() {
  state_->screen.reset();
  state_->prompt_console.reset();
  if (state_->guards_console) remove_console_guard();
}

OutputFile& NativePlatform::screen() { return *state_->screen; }

int NativePlatform::wait_for_key() {
  if (state_->input_is_console) return console_read_key(state_->input);
  return state_->bytes->next_key();
}

void NativePlatform::wait_for_line() {
  if (state_->input_is_console)
    console_read_line(state_->input);
  else
    state_->bytes->next_byte();
}

std::int64_t NativePlatform::clock_seconds() {
  return static_cast<std::int64_t>(std::time(nullptr));
}

OpenedInput NativePlatform::open_input(const char* name) {
  engine::Result<HANDLE> handle = open_for_reading(name);
  if (!handle) return engine::Failure{handle.error()};
  if (!is_ordinary_file(*handle)) {
    CloseHandle(*handle);
    return engine::Failure{"not a regular file"};
  }
  return std::make_unique<HandleInput>(*handle);
}

// When standard output is no console but the waits read the console, the
// prompts are shown on it too: through standard error when that is the
// console, else through the console's own output.
OutputFile* NativePlatform::prompt_terminal() {
  if (!state_->prompt_console_known && state_->input_is_console && !state_->screen_is_console) {
    if (is_console(state_->errors)) {
      state_->prompt_console = std::make_unique<HandleOutput>(state_->errors, false, true);
    } else {
      HANDLE console =
          CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
      if (console != INVALID_HANDLE_VALUE)
        state_->prompt_console = std::make_unique<HandleOutput>(console, true, true);
    }
  }
  state_->prompt_console_known = true;
  return state_->prompt_console.get();
}

OpenedInput NativePlatform::open_standard_input() {
  if (state_->input == nullptr) return input_failed(ERROR_INVALID_HANDLE);
  return std::make_unique<HandleInput>(state_->input, false);
}

OpenedOutput NativePlatform::create_new_output(const char* name) {
  engine::Result<HANDLE, OutputFailure> handle = open_for_writing(name, CREATE_NEW);
  if (!handle) return engine::Failure{handle.error()};
  return std::make_unique<HandleOutput>(*handle, true, false);
}

FileChange NativePlatform::replace_file(const char* from, const char* to) {
  std::wstring wide_from = wide_name(from);
  std::wstring wide_to = wide_name(to);
  if (wide_from.empty() || wide_to.empty()) return output_failed(ERROR_INVALID_NAME);
  if (!MoveFileExW(wide_from.c_str(), wide_to.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return output_failed(GetLastError());
  return {};
}

FileChange NativePlatform::remove_file(const char* name) {
  std::wstring wide = wide_name(name);
  if (wide.empty()) return output_failed(ERROR_INVALID_NAME);
  if (!DeleteFileW(wide.c_str())) return output_failed(GetLastError());
  return {};
}

OpenedInput NativePlatform::open_readable(const char* name) {
  engine::Result<HANDLE> handle = open_for_reading(name);
  if (!handle) return engine::Failure{handle.error()};
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileType(*handle) == FILE_TYPE_DISK && GetFileInformationByHandle(*handle, &info) &&
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    CloseHandle(*handle);
    return input_failed(ERROR_DIRECTORY);
  }
  return std::make_unique<HandleInput>(*handle);
}

// The name that GetTempFileName makes is opened again to be deleted on
// close, and deleted at once if that fails.
OpenedSpool NativePlatform::create_spool() {
  wchar_t folder[MAX_PATH + 1];
  wchar_t name[MAX_PATH + 1];
  DWORD length = GetTempPathW(MAX_PATH + 1, folder);
  if (length == 0 || length > MAX_PATH || GetTempFileNameW(folder, L"cul", 0, name) == 0)
    return input_failed(GetLastError());
  HANDLE handle = CreateFileW(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    DWORD error = GetLastError();
    DeleteFileW(name);
    return input_failed(error);
  }
  return std::make_unique<HandleSpool>(handle);
}

// Opened and then emptied rather than created anew: an existing hidden
// or system file is emptied as on other systems, not refused, and the file
// that keep names (the loaded string file, by whatever name or link it is
// reached) is left as it is.  A device such as NUL cannot be emptied and
// need not be.
OpenedOutput NativePlatform::create_output(const char* name, const FileIdentity& keep) {
  engine::Result<HANDLE, OutputFailure> opened = open_for_writing(name, OPEN_ALWAYS);
  if (!opened) return engine::Failure{opened.error()};
  HANDLE handle = *opened;
  if (identity_of(handle).same_file(keep)) {
    CloseHandle(handle);
    return engine::Failure{OutputFailure{true, {}}};
  }
  if (GetFileType(handle) == FILE_TYPE_DISK && !SetEndOfFile(handle)) {
    DWORD error = GetLastError();
    CloseHandle(handle);
    return output_failed(error);
  }
  return std::make_unique<HandleOutput>(handle, true, false);
}

bool NativePlatform::name_exists(const char* name) {
  std::wstring wide = wide_name(name);
  return !wide.empty() && GetFileAttributesW(wide.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool NativePlatform::is_directory(const char* name) {
  std::wstring wide = wide_name(name);
  if (wide.empty()) return false;
  DWORD attributes = GetFileAttributesW(wide.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::vector<std::string> NativePlatform::installed_file_candidates(const char* file_name) {
  std::vector<std::wstring> folders;
  std::optional<std::wstring> data = wide_environment(L"APPDATA");
  if (data && !data->empty()) folders.push_back(*data + L"\\culture");
  std::wstring program = program_folder();
  if (!program.empty()) folders.push_back(program);
  std::vector<std::string> candidates;
  for (const std::wstring& folder : folders) {
    std::optional<std::string> narrow = narrow_folder(folder);
    if (narrow && !narrow->empty()) candidates.push_back(*narrow + "\\" + file_name);
  }
  return candidates;
}

// Names and values are taken in the user's code page, as the C runtime's
// environment is; a value with characters outside it reads as unset.
std::optional<std::string> NativePlatform::environment(const char* name) {
  std::wstring wide = wide_name(name);
  if (wide.empty()) return std::nullopt;
  std::optional<std::wstring> value = wide_environment(wide.c_str());
  if (!value) return std::nullopt;
  return narrow_text(*value);
}

// CR LF, as a line of text ends on Windows.
void NativePlatform::write_error(std::string_view line) {
  if (state_->errors == nullptr) return;
  std::string text(line);
  text += "\r\n";
  write_all_to(state_->errors, text.data(), text.size());
}

Replacement NativePlatform::begin_replacement(const char* name) {
  return begin_windows_replacement(name);
}

Replacement NativePlatform::begin_own_replacement(const char* name) {
  return begin_windows_replacement(name, true);
}

// The link itself is opened, so that a reparse point is told and refused
// rather than followed.
OpenedInput NativePlatform::open_own_input(const char* name) {
  engine::Result<HANDLE> handle =
      open_for_reading(name, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT);
  if (!handle) return engine::Failure{handle.error()};
  BY_HANDLE_FILE_INFORMATION info{};
  const bool link = GetFileInformationByHandle(*handle, &info) &&
                    (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  if (link || !is_ordinary_file(*handle)) {
    CloseHandle(*handle);
    return engine::Failure{std::string(link ? "a symbolic link" : "not a regular file")};
  }
  return std::make_unique<HandleInput>(*handle);
}

// A reparse point is other, so that no link is followed out of the folder.
std::vector<FolderEntry> NativePlatform::own_folder_entries(const char* name) {
  std::vector<FolderEntry> entries;
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileExW((wide_name(name) + L"\\*").c_str(), FindExInfoBasic, &found,
                                   FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return entries;
  do {
    std::optional<std::string> entry = narrow_text(found.cFileName);
    if (!entry || *entry == "." || *entry == "..") continue;
    const DWORD attributes = found.dwFileAttributes;
    FolderEntry::Kind kind = FolderEntry::Kind::regular;
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ||
        (attributes & FILE_ATTRIBUTE_DEVICE) != 0)
      kind = FolderEntry::Kind::other;
    else if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
      kind = FolderEntry::Kind::folder;
    entries.push_back({std::move(*entry), kind});
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return entries;
}

std::string_view folder_separators() { return "/\\"; }

FileIdentity NativePlatform::standard_input_identity() { return identity_of(state_->input); }

}  // namespace console
