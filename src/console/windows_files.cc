#include "console/windows_files.h"

#include <cstdint>

namespace console {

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

std::string HandleSink::failure_reason() const {
  return failure_ == ERROR_SUCCESS ? std::string() : system_message(failure_);
}

void HandleSink::fail_with(DWORD error) {
  if (failed()) return;
  failure_ = error;
  give_up();
}

void HandleSink::close() {
  if (handle_ == nullptr) return;
  if (!CloseHandle(handle_)) fail_with(GetLastError());
  handle_ = nullptr;
}

bool HandleSink::write_all(const char* data, std::size_t size) {
  if (write_all_to(handle_, data, size)) return true;
  failure_ = GetLastError();
  return false;
}

}  // namespace console
