// culture_open_descriptors: writes the number of each descriptor it holds
// open at start, in increasing order, one to a line, to standard output.
// The tests start it as they start the programs, to see what a child of
// theirs is handed.
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Where the system lists them (Linux, and BSDs with fdescfs), less the
// descriptor of the listing itself; false where it does not.
bool listed(std::vector<int>& open_ones) {
  DIR* folder = opendir("/proc/self/fd");
  if (folder == nullptr) return false;
  const int own = dirfd(folder);
  while (const dirent* entry = readdir(folder)) {
    if (entry->d_name[0] == '.') continue;
    int fd = std::atoi(entry->d_name);
    if (fd != own) open_ones.push_back(fd);
  }
  closedir(folder);
  std::sort(open_ones.begin(), open_ones.end());
  return true;
}

// Elsewhere each descriptor is asked after, up to the most there may be.
void probed(std::vector<int>& open_ones) {
  long most = sysconf(_SC_OPEN_MAX);
  if (most < 0 || most > (1L << 20)) most = 1L << 20;
  for (int fd = 0; fd < most; ++fd)
    if (fcntl(fd, F_GETFD) != -1) open_ones.push_back(fd);
}

}  // namespace

int main() {
  // Found first and written after, so that the writing opens nothing
  // before every descriptor has been looked at.
  std::vector<int> open_ones;
  open_ones.reserve(1024);
  if (!listed(open_ones)) probed(open_ones);
  for (int fd : open_ones) std::printf("%d\n", fd);
  return 0;
}
