// The Windows platform's helpers for names, errors and handles, shared by
// its files.
#ifndef CULTURE_CONSOLE_WINDOWS_FILES_H_
#define CULTURE_CONSOLE_WINDOWS_FILES_H_

#include <windows.h>

#include <cstddef>
#include <string>

#include "console/console.h"

namespace console {

// A name in the user's code page for the wide API; empty when it has bytes
// that the code page does not map, which opens nothing.
std::wstring wide_name(const char* name);
// The system's words for an error code, without the final full stop.
std::string system_message(DWORD error);
FileIdentity identity_of(HANDLE handle);
// Writes all of size bytes; false on any error.
bool write_all_to(HANDLE handle, const char* data, std::size_t size);

}  // namespace console

#endif  // CULTURE_CONSOLE_WINDOWS_FILES_H_
