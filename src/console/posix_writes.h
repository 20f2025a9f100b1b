// Writing a whole buffer to a descriptor, shared by the POSIX platform's
// outputs.
#ifndef CULTURE_CONSOLE_POSIX_WRITES_H_
#define CULTURE_CONSOLE_POSIX_WRITES_H_

#include <cstddef>

namespace console {

// Writes all of size bytes, retrying after signals; false, with errno set,
// on any error.
bool write_all_to(int fd, const char* data, std::size_t size);

}  // namespace console

#endif  // CULTURE_CONSOLE_POSIX_WRITES_H_
