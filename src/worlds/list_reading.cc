/*
 * Reads a list again and checks that it still gives the bytes first read. seek_start resets count
 * and digest and picks the file, read adds each block to both, and at the expected size or a short
 * block the totals must match those kept in the list.
 */
#include "worlds/list_reading.h"

#include <algorithm>
#include <string_view>

namespace worlds {

bool ListReading::seek_start() {
  close();
  count_ = 0;
  digest_ = digest_start;
  // A problem once found stays, so this reading cannot be started again.
  if (!problem_.empty()) return false;
  if (list_.held) {
    // Borrowed from the list, so close leaves it open for the next reading.
    file_ = list_.held.get();
    return file_->seek_start();
  }
  opened_ = console::open_readable(list_.path.c_str());
  if (!opened_) return false;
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
  // Bytes past the first size are never asked for, so a list that grew reads as it was.
  auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(size, left));
  std::int64_t got = wanted == 0 ? 0 : file_->read(buffer, wanted);
  if (got < 0) return -1;
  auto bytes = static_cast<std::size_t>(got);
  count_ += bytes;
  digest_ = digest_of(std::string_view(buffer, bytes), digest_);
  if (bytes == wanted && count_ < list_.size) return got;
  // On a mismatch the last block is held back, but earlier ones have gone out already, so a caller
  // must look at problem after a 0.
  if (count_ != list_.size || digest_ != list_.digest) {
    problem_ = "the list changed while it was read";
    return 0;
  }
  return got;
}

bool ListReading::close() {
  file_ = nullptr;
  if (!opened_) return true;
  bool closed = opened_->close();
  opened_.reset();
  return closed;
}

}  // namespace worlds
