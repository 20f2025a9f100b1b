// Every reading of a list after the first gives the bytes the first gave:
// a named file is opened again only while it is read, and must still be
// the same file with the same bytes; a list that could be read only once
// is read from the copy the first reading kept.
#ifndef CULTURE_DOCUMENTS_LIST_READING_H_
#define CULTURE_DOCUMENTS_LIST_READING_H_

#include <cstdint>
#include <memory>
#include <string>

#include "console/seams.h"
#include "documents/list_text.h"
#include "documents/world_list.h"

namespace documents {

// One list of the run, as its first reading found it.
struct ListFile {
  std::string name;                          // as diagnostics name it
  std::string path;                          // opened again for each reading; empty when held
  std::unique_ptr<console::InputFile> held;  // a copy of the list, or standard input
  console::FileIdentity identity;            // of the file first read
  // What opens the path again and keeps a copy of a list that cannot be
  // read twice; none for a list whose bytes are held in memory.
  console::Files* files = nullptr;
  std::uint64_t size = 0;
  std::uint64_t digest = 0;  // of the bytes first read
  ListScan scan;
};

// Gives list the one problem in place of what its scan found.
void mark_failed(ListFile& list, ListProblem problem);

// The first reading of list from file, which the list keeps when it has
// no path to open again: checks that it is text, records its size and
// digest, and keeps a copy, in a temporary file, of a file that cannot be
// sought (a pipe, a FIFO), made by list.files.  A list that is no text
// list keeps its problem in its scan.
void take_in(ListFile& list, std::unique_ptr<console::InputFile> file);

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
  std::string failure_reason() const override { return failure_; }

  // Why the reading does not give the bytes first read; empty when it
  // does.
  const std::string& problem() const { return problem_; }

 private:
  // Takes the reason of a step of file that failed; returns false.
  bool failed(const console::InputFile& file);

  ListFile& list_;
  std::unique_ptr<console::InputFile> opened_;
  console::InputFile* file_ = nullptr;
  std::uint64_t count_ = 0;
  Digest digest_;
  std::string problem_;
  // Why the step that failed last failed, from the file it read.
  std::string failure_;
};

}  // namespace documents

#endif  // CULTURE_DOCUMENTS_LIST_READING_H_
