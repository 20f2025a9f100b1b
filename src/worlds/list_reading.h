// Every reading of a list after the first gives the bytes the first gave:
// a named file is opened again only while it is read, and must still be
// the same file with the same bytes; a list that could be read only once
// is read from the copy the first reading kept.
#ifndef CULTURE_WORLDS_LIST_READING_H_
#define CULTURE_WORLDS_LIST_READING_H_

#include <cstdint>
#include <memory>
#include <string>

#include "console/console.h"
#include "worlds/list_text.h"
#include "worlds/world_list.h"

namespace worlds {

// One list of the run, as its first reading found it.
struct ListFile {
  std::string name;                          // as diagnostics name it
  std::string path;                          // opened again for each reading; empty when held
  std::unique_ptr<console::InputFile> held;  // a copy of the list, or standard input
  console::FileIdentity identity;            // of the file first read
  std::uint64_t size = 0;
  std::uint64_t digest = digest_start;
  ListScan scan;
};

// One more reading of a list: seek_start opens it (again), reads give at
// most the bytes first read, and the file closes when the reading goes.
class ListReading : public console::InputFile {
 public:
  explicit ListReading(ListFile& list) : list_(list) {}

  bool seek_end() override { return false; }
  std::int64_t tell() override { return -1; }
  bool seek_start() override;
  // At the end of the bytes first read, or short of them, checks them:
  // when they differ, it ends the reading there and says so in problem.
  std::int64_t read(char* buffer, std::size_t size) override;
  bool close() override;
  console::FileIdentity identity() override { return list_.identity; }

  // Why the reading does not give the bytes first read; empty when it
  // does.
  const std::string& problem() const { return problem_; }

 private:
  ListFile& list_;
  std::unique_ptr<console::InputFile> opened_;
  console::InputFile* file_ = nullptr;
  std::uint64_t count_ = 0;
  std::uint64_t digest_ = digest_start;
  std::string problem_;
};

}  // namespace worlds

#endif  // CULTURE_WORLDS_LIST_READING_H_
