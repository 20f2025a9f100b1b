/*
 * Reads a list once with take_in, which records its size, digest and identity, and lets
 * ListReading read it again under a check against that record. take_in settles where later
 * readings get their bytes: from a copy, from the file itself or from the path. A ListReading
 * starts with seek_start, and read() returns -1 until that has succeeded.
 */
#include "documents/list_reading.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace documents {
namespace {

constexpr std::size_t block = std::size_t{64} * 1024;

}  // namespace

// Resets the whole scan, so that nothing of a partial one remains; the count of 1 makes scan_lists
// pass over the list without reading it.
void mark_failed(ListFile& list, ListProblem problem) {
  list.scan = ListScan{};
  list.scan.problems.push_back(std::move(problem));
  list.scan.problem_count = 1;
}

// A file that can be sought is read again from its start later; any other
// is copied as it is read.  Reading stops where the bytes are plainly no
// text list, so that /dev/zero or a binary file ends at once instead of
// filling the disk.
void take_in(ListFile& list, std::unique_ptr<console::InputFile> file) {
  list.identity = file->identity();
  std::unique_ptr<console::SpoolFile> copy;
  if (!file->seek_start()) {
    console::OpenedSpool made = list.files != nullptr
                                    ? list.files->create_spool()
                                    : console::OpenedSpool{engine::Failure{std::string()}};
    if (!made) {
      mark_failed(list,
                  {0, "cannot keep a copy of it in the folder for temporary files (TMPDIR): " +
                          made.error()});
      return;
    }
    copy = std::move(*made);
  }
  TextCheck check;
  Digest digest;
  std::string bytes(block, '\0');
  for (;;) {
    std::int64_t got = file->read(bytes.data(), block);
    if (got < 0) {
      mark_failed(list, {0, "cannot be read: " + file->failure_reason()});
      return;
    }
    if (got == 0) break;
    std::string_view taken(bytes.data(), static_cast<std::size_t>(got));
    // Size and digest take in a refused block as well; the copy does not, since the check comes
    // before the write.
    list.size += taken.size();
    digest.add(taken);
    if (!check.take(taken)) break;
    if (copy && !copy->write(taken.data(), taken.size())) {
      mark_failed(list,
                  {0, "cannot keep a copy of it in the folder for temporary files (TMPDIR): " +
                          copy->failure_reason()});
      return;
    }
  }
  list.digest = digest.value();
  // An empty message means that the text passed. A file that can be sought and has a path is not
  // kept below: it goes when this function returns, and the path is opened again for each reading.
  ListProblem problem = check.finish();
  if (!problem.message.empty()) mark_failed(list, std::move(problem));
  if (copy)
    list.held = std::move(copy);
  else if (list.path.empty())
    list.held = std::move(file);
}

bool ListReading::seek_start() {
  close();
  count_ = 0;
  digest_ = Digest{};
  // A reading that once found a change stays refused, however often it is started again.
  if (!problem_.empty()) return false;
  if (list_.held) {
    file_ = list_.held.get();
    return file_->seek_start() || failed(*file_);
  }
  console::OpenedInput opened = list_.files != nullptr
                                    ? list_.files->open_readable(list_.path.c_str())
                                    : console::OpenedInput{engine::Failure{std::string()}};
  if (!opened) {
    failure_ = opened.error();
    return false;
  }
  opened_ = std::move(*opened);
  // Without a known identity, only the size and digest checks in read() can show a change.
  if (list_.identity.known && !opened_->identity().same_file(list_.identity)) {
    problem_ =
        "the name reaches another file than the one first read; the list changed while it "
        "was read";
    opened_.reset();
    return false;
  }
  file_ = opened_.get();
  return true;
}

std::int64_t ListReading::read(char* buffer, std::size_t size) {
  if (file_ == nullptr) return -1;
  if (!problem_.empty()) return 0;
  std::uint64_t left = list_.size - count_;
  auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(size, left));
  std::int64_t got = wanted == 0 ? 0 : file_->read(buffer, wanted);
  if (got < 0) {
    failed(*file_);
    return -1;
  }
  auto bytes = static_cast<std::size_t>(got);
  count_ += bytes;
  digest_.add(std::string_view(buffer, bytes));
  // A full read short of the recorded size goes out unchecked. For a list of 100,000 bytes read
  // 65,536 at a time, the second call asks for 34,464, reaches the size and has its digest
  // compared; a read that falls short counts as a change.
  if (bytes == wanted && count_ < list_.size) return got;
  if (count_ != list_.size || digest_.value() != list_.digest) {
    // The buffer may already hold bytes, but the 0 keeps the caller from taking the last ones of a
    // changed list.
    problem_ = "the list changed while it was read";
    return 0;
  }
  return got;
}

// Closes only a file this reading opened; list_.held stays open for the next one. The failure
// reason is taken before the file is let go.
bool ListReading::close() {
  file_ = nullptr;
  if (!opened_) return true;
  bool closed = opened_->close() || failed(*opened_);
  opened_.reset();
  return closed;
}

bool ListReading::failed(const console::InputFile& file) {
  failure_ = file.failure_reason();
  return false;
}

}  // namespace documents
