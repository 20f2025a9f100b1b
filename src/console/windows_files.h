// The Windows platform's helpers for names, errors and handles, shared by
// its files.
#ifndef CULTURE_CONSOLE_WINDOWS_FILES_H_
#define CULTURE_CONSOLE_WINDOWS_FILES_H_

#include <windows.h>

#include <cstddef>
#include <string>

#include "console/buffered_output.h"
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

// A handle written through the block buffer, which keeps the error code of
// the step that failed first.  It neither flushes nor closes at its end:
// whoever holds it decides what goes out, and when the handle closes.
class HandleSink : public BufferedOutput {
 public:
  // Without a handle (a standard handle that is closed) every write is
  // dropped.
  HandleSink(HANDLE handle, bool line_buffered) : BufferedOutput(line_buffered), handle_(handle) {
    if (handle == nullptr) give_up();
  }
  std::string failure_reason() const override;
  // A pipe whose reader has closed it fails a write with one of these
  // codes, as the pipe is being closed or already is.
  bool reader_gone() const override {
    return failure_ == ERROR_NO_DATA || failure_ == ERROR_BROKEN_PIPE ||
           failure_ == ERROR_PIPE_NOT_CONNECTED;
  }
  // A later step failed: nothing more is written, and this is why.
  void fail_with(DWORD error);
  // Closes the handle, if it is still open, keeping the first failure.
  // Nothing is written after.
  void close();
  // The handle, or null once it is closed.
  HANDLE handle() const { return handle_; }

 private:
  bool write_all(const char* data, std::size_t size) override;

  HANDLE handle_;
  DWORD failure_ = ERROR_SUCCESS;
};

}  // namespace console

#endif  // CULTURE_CONSOLE_WINDOWS_FILES_H_
