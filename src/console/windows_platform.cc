#include "console/windows_platform.h"

#include <windows.h>

#include <cstring>
#include <ctime>
#include <string>

#include "console/buffered_input.h"
#include "console/buffered_output.h"
#include "console/native_platform.h"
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

bool is_console(HANDLE handle) {
  DWORD mode = 0;
  return handle != nullptr && GetConsoleMode(handle, &mode) != FALSE;
}

}  // namespace

// The program's texts, file names among them, are bytes in the user's
// code page, as the command line arrives and as the string file is
// written.  The wide API takes them converted from that code page, so that
// no setting of the file API's code page changes what a name means.  An
// empty result opens nothing.
std::wstring wide_name(const char* name) {
  int size = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, name, -1, nullptr, 0);
  if (size <= 1) return {};
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  if (MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, name, -1, wide.data(), size) != size)
    return {};
  wide.pop_back();
  return wide;
}

namespace {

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

}  // namespace

FileIdentity identity_of(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (handle == nullptr || !GetFileInformationByHandle(handle, &info)) return {};
  return {true, info.dwVolumeSerialNumber,
          (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

// Writes all of size bytes; false on any error.  WriteFile passes the
// bytes on as they are, CR LF included, to the console as to a file.
bool write_all_to(HANDLE handle, const char* data, std::size_t size) {
  constexpr std::size_t largest_write = std::size_t{32} * 1024;
  while (size > 0) {
    auto chunk = static_cast<DWORD>(size < largest_write ? size : largest_write);
    DWORD done = 0;
    if (!WriteFile(handle, data, chunk, &done, nullptr) || done == 0) return false;
    data += done;
    size -= done;
  }
  return true;
}

namespace {

// A handle written through the block buffer, which keeps the error code of
// the write that failed.  Without a handle (a standard handle that is
// closed) every write is dropped.
class HandleOutput : public BufferedOutput {
 public:
  HandleOutput(HANDLE handle, bool owns, bool line_buffered)
      : BufferedOutput(line_buffered), handle_(handle), owns_(owns) {
    if (handle == nullptr) give_up();
  }
  ~HandleOutput() override {
    flush();
    if (owns_) CloseHandle(handle_);
  }
  std::string failure_reason() const override {
    return failure_ == ERROR_SUCCESS ? std::string() : system_message(failure_);
  }
  bool finish() override {
    flush();
    if (owns_) {
      owns_ = false;
      if (CloseHandle(handle_) == 0 && !failed()) {
        failure_ = GetLastError();
        give_up();
      }
      handle_ = nullptr;
    }
    return !failed();
  }

 private:
  bool write_all(const char* data, std::size_t size) override {
    if (write_all_to(handle_, data, size)) return true;
    failure_ = GetLastError();
    return false;
  }

  HANDLE handle_;
  bool owns_;
  DWORD failure_ = ERROR_SUCCESS;
};

// A file to read; standard input's handle is the process's, and the file
// does not close it.
class HandleInput : public InputFile {
 public:
  explicit HandleInput(HANDLE handle, bool owns = true) : handle_(handle), owns_(owns) {}
  ~HandleInput() override {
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

// Lists read from anything readable: a temporary file that the system
// deletes when its handle closes, read and written through that handle.
class HandleSpool : public SpoolFile {
 public:
  explicit HandleSpool(HANDLE handle) : handle_(handle), input_(handle) {}

  bool seek_end() override { return input_.seek_end(); }
  std::int64_t tell() override { return input_.tell(); }
  bool seek_start() override { return input_.seek_start(); }
  std::int64_t read(char* buffer, std::size_t size) override { return input_.read(buffer, size); }
  bool close() override { return input_.close(); }
  FileIdentity identity() override { return input_.identity(); }
  bool write(const char* data, std::size_t size) override {
    return write_all_to(handle_, data, size);
  }

 private:
  HANDLE handle_;
  HandleInput input_;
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

}  // namespace

// The system's words for an error code, without the line break and the
// full stop that FormatMessage ends them with.
std::string system_message(DWORD error) {
  char* text = nullptr;
  DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string reason = length > 0 && text != nullptr ? std::string(text, length) : std::string();
  if (text != nullptr) LocalFree(text);
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' ||
                             reason.back() == ' ' || reason.back() == '.'))
    reason.pop_back();
  if (reason.empty()) reason = "system error " + std::to_string(error);
  return reason;
}

namespace {

// Only an ordinary file on disk is read: a directory, a pipe or a device
// (NUL, CON, COM1) named like the string file fails as if it were missing.
bool is_ordinary_file(HANDLE handle) {
  if (GetFileType(handle) != FILE_TYPE_DISK) return false;
  BY_HANDLE_FILE_INFORMATION info{};
  return GetFileInformationByHandle(handle, &info) &&
         (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace

bool WindowsPlatform::standard_input_is_terminal() { return input_is_console_; }

// Windows has no SIGPIPE: a reader that goes away makes writes fail
// whatever the program asks.
std::unique_ptr<Platform> make_native_platform(Keyboard keyboard, BrokenPipe) {
  return std::make_unique<WindowsPlatform>(keyboard);
}

WindowsPlatform::WindowsPlatform(Keyboard keyboard) : guards_console_(keyboard == Keyboard::keys) {
  // A name on a drive without a medium fails quietly instead of asking.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  input_ = standard_handle(STD_INPUT_HANDLE);
  input_is_console_ = is_console(input_);
  bytes_ = std::make_unique<HandleStream>(input_);
  errors_ = standard_handle(STD_ERROR_HANDLE);
  HANDLE output = standard_handle(STD_OUTPUT_HANDLE);
  screen_is_console_ = is_console(output);
  screen_ = std::make_unique<HandleOutput>(output, false, screen_is_console_);
  if (guards_console_) install_console_guard();
}

WindowsPlatform::~WindowsPlatform() {
  screen_.reset();
  prompt_console_.reset();
  if (guards_console_) remove_console_guard();
}

OutputFile& WindowsPlatform::screen() { return *screen_; }

int WindowsPlatform::wait_for_key() {
  if (input_is_console_) return console_read_key(input_);
  return bytes_->next_key();
}

void WindowsPlatform::wait_for_line() {
  if (input_is_console_)
    console_read_line(input_);
  else
    bytes_->next_byte();
}

std::int64_t WindowsPlatform::clock_seconds() {
  return static_cast<std::int64_t>(std::time(nullptr));
}

// Opens name for reading, or says why not in input_failure_.
HANDLE WindowsPlatform::open_for_reading(const char* name) {
  input_failure_ = ERROR_SUCCESS;
  input_not_ordinary_ = false;
  std::wstring wide = wide_name(name);
  if (wide.empty()) {
    input_failure_ = ERROR_INVALID_NAME;
    return INVALID_HANDLE_VALUE;
  }
  HANDLE handle = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) input_failure_ = GetLastError();
  return handle;
}

std::unique_ptr<InputFile> WindowsPlatform::open_input(const char* name) {
  HANDLE handle = open_for_reading(name);
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  if (!is_ordinary_file(handle)) {
    CloseHandle(handle);
    input_not_ordinary_ = true;
    return nullptr;
  }
  return std::make_unique<HandleInput>(handle);
}

// The system's own words for why the last string file could not be
// opened.
std::string WindowsPlatform::input_failure_reason() {
  if (input_not_ordinary_) return "not a regular file";
  if (input_failure_ == ERROR_SUCCESS) return {};
  return system_message(input_failure_);
}

// When standard output is no console but the waits read the console, the
// prompts are shown on it too: through standard error when that is the
// console, else through the console's own output.
OutputFile* WindowsPlatform::prompt_terminal() {
  if (!prompt_console_known_ && input_is_console_ && !screen_is_console_) {
    if (is_console(errors_)) {
      prompt_console_ = std::make_unique<HandleOutput>(errors_, false, true);
    } else {
      HANDLE console =
          CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
      if (console != INVALID_HANDLE_VALUE)
        prompt_console_ = std::make_unique<HandleOutput>(console, true, true);
    }
  }
  prompt_console_known_ = true;
  return prompt_console_.get();
}

std::unique_ptr<InputFile> WindowsPlatform::open_standard_input() {
  input_failure_ = ERROR_SUCCESS;
  input_not_ordinary_ = false;
  if (input_ == nullptr) {
    input_failure_ = ERROR_INVALID_HANDLE;
    return nullptr;
  }
  return std::make_unique<HandleInput>(input_, false);
}

std::unique_ptr<OutputFile> WindowsPlatform::create_new_output(const char* name) {
  output_failure_ = ERROR_SUCCESS;
  output_kept_file_ = false;
  std::wstring wide = wide_name(name);
  if (wide.empty()) {
    output_failure_ = ERROR_INVALID_NAME;
    return nullptr;
  }
  HANDLE handle = CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    output_failure_ = GetLastError();
    return nullptr;
  }
  return std::make_unique<HandleOutput>(handle, true, false);
}

bool WindowsPlatform::replace_file(const char* from, const char* to) {
  output_failure_ = ERROR_SUCCESS;
  output_kept_file_ = false;
  std::wstring wide_from = wide_name(from);
  std::wstring wide_to = wide_name(to);
  if (wide_from.empty() || wide_to.empty())
    output_failure_ = ERROR_INVALID_NAME;
  else if (!MoveFileExW(wide_from.c_str(), wide_to.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    output_failure_ = GetLastError();
  return output_failure_ == ERROR_SUCCESS;
}

bool WindowsPlatform::remove_file(const char* name) {
  output_failure_ = ERROR_SUCCESS;
  output_kept_file_ = false;
  std::wstring wide = wide_name(name);
  if (wide.empty())
    output_failure_ = ERROR_INVALID_NAME;
  else if (!DeleteFileW(wide.c_str()))
    output_failure_ = GetLastError();
  return output_failure_ == ERROR_SUCCESS;
}

std::unique_ptr<InputFile> WindowsPlatform::open_readable(const char* name) {
  HANDLE handle = open_for_reading(name);
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileType(handle) == FILE_TYPE_DISK && GetFileInformationByHandle(handle, &info) &&
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    CloseHandle(handle);
    input_failure_ = ERROR_DIRECTORY;
    return nullptr;
  }
  return std::make_unique<HandleInput>(handle);
}

// The name that GetTempFileName makes is opened again to be deleted on
// close, and deleted at once if that fails.
std::unique_ptr<SpoolFile> WindowsPlatform::create_spool() {
  input_failure_ = ERROR_SUCCESS;
  input_not_ordinary_ = false;
  wchar_t folder[MAX_PATH + 1];
  wchar_t name[MAX_PATH + 1];
  DWORD length = GetTempPathW(MAX_PATH + 1, folder);
  if (length == 0 || length > MAX_PATH || GetTempFileNameW(folder, L"cul", 0, name) == 0) {
    input_failure_ = GetLastError();
    return nullptr;
  }
  HANDLE handle = CreateFileW(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    input_failure_ = GetLastError();
    DeleteFileW(name);
    return nullptr;
  }
  return std::make_unique<HandleSpool>(handle);
}

OutputFailure WindowsPlatform::output_failure() {
  if (output_kept_file_) return {true, {}};
  if (output_failure_ == ERROR_SUCCESS) return {};
  return {false, system_message(output_failure_)};
}

// Opened and then emptied rather than created anew: an existing hidden
// or system file is emptied as on other systems, not refused, and the file
// that keep names (the loaded string file, by whatever name or link it is
// reached) is left as it is.  A device such as NUL cannot be emptied and
// need not be.
std::unique_ptr<OutputFile> WindowsPlatform::create_output(const char* name,
                                                           const FileIdentity& keep) {
  output_failure_ = ERROR_SUCCESS;
  output_kept_file_ = false;
  std::wstring wide = wide_name(name);
  if (wide.empty()) {
    output_failure_ = ERROR_INVALID_NAME;
    return nullptr;
  }
  HANDLE handle = CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    output_failure_ = GetLastError();
    return nullptr;
  }
  if (identity_of(handle).same_file(keep))
    output_kept_file_ = true;
  else if (GetFileType(handle) == FILE_TYPE_DISK && !SetEndOfFile(handle))
    output_failure_ = GetLastError();
  if (output_kept_file_ || output_failure_ != ERROR_SUCCESS) {
    CloseHandle(handle);
    return nullptr;
  }
  return std::make_unique<HandleOutput>(handle, true, false);
}

bool WindowsPlatform::name_exists(const char* name) {
  std::wstring wide = wide_name(name);
  return !wide.empty() && GetFileAttributesW(wide.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool WindowsPlatform::is_directory(const char* name) {
  std::wstring wide = wide_name(name);
  if (wide.empty()) return false;
  DWORD attributes = GetFileAttributesW(wide.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::vector<std::string> WindowsPlatform::installed_file_candidates(const char* file_name) {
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
std::optional<std::string> WindowsPlatform::environment(const char* name) {
  std::wstring wide = wide_name(name);
  if (wide.empty()) return std::nullopt;
  std::optional<std::wstring> value = wide_environment(wide.c_str());
  if (!value) return std::nullopt;
  return narrow_text(*value);
}

// CR LF, as a line of text ends on Windows.
void WindowsPlatform::write_error(std::string_view line) {
  if (errors_ == nullptr) return;
  std::string text(line);
  text += "\r\n";
  write_all_to(errors_, text.data(), text.size());
}

Replacement WindowsPlatform::begin_replacement(const char* name) {
  return begin_windows_replacement(name);
}

FileIdentity WindowsPlatform::standard_input_identity() { return identity_of(input_); }

}  // namespace console
