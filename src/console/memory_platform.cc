/*
 * Implements platform calls on strings and containers, so that a test can supply input and files
 * and then inspect what was written. Opened inputs read from a copy of the stored bytes, while
 * outputs append straight to the platform's strings. Both kinds of wait consume the same input
 * string and log themselves first.
 */
#include "console/memory_platform.h"

#include <algorithm>
#include <cstring>

namespace console {
namespace {

// Nothing is buffered, so flush has no work and the target is current after each write. The sink
// holds only a reference, so the string must outlive it.
class StringSink : public OutputFile {
 public:
  explicit StringSink(std::string& target) : target_(target) {}
  void write(const char* data, std::size_t size) override { target_.append(data, size); }
  void flush() override {}

 private:
  std::string& target_;
};

// One chosen step reports failure while the others work, which lets a test reach each error path
// of a reader separately.
class StringSource : public InputFile {
 public:
  StringSource(std::string bytes, MemoryPlatform::Step failing)
      : bytes_(std::move(bytes)), failing_(failing) {}

  bool seek_end() override {
    position_ = bytes_.size();
    return failing_ != MemoryPlatform::Step::seek_end;
  }
  std::int64_t tell() override {
    if (failing_ == MemoryPlatform::Step::tell) return -1;
    return static_cast<std::int64_t>(position_);
  }
  bool seek_start() override {
    position_ = 0;
    return failing_ != MemoryPlatform::Step::seek_start;
  }
  std::int64_t read(char* buffer, std::size_t size) override {
    if (failing_ == MemoryPlatform::Step::read) return -1;
    // position_ never passes the end, so the subtraction cannot wrap. With 5 bytes, position 3 and
    // size 10, count is 2; the next read returns 0.
    std::size_t count = std::min(size, bytes_.size() - position_);
    std::memcpy(buffer, bytes_.data() + position_, count);
    position_ += count;
    return static_cast<std::int64_t>(count);
  }
  bool close() override { return failing_ != MemoryPlatform::Step::close; }

 private:
  std::string bytes_;
  MemoryPlatform::Step failing_;
  std::size_t position_ = 0;
};

}  // namespace

OutputFile& MemoryPlatform::screen() {
  if (!screen_) screen_ = std::make_unique<StringSink>(screen_bytes);
  return *screen_;
}

int MemoryPlatform::next_input_byte() {
  // An exhausted input gives 0, which a caller cannot tell from a NUL byte in the input.
  if (input.empty()) return 0;
  // Going through unsigned char keeps the result within 0 to 255 where char is signed: byte 0xE9
  // gives 233, not -23.
  auto byte = static_cast<unsigned char>(input.front());
  input.erase(0, 1);
  return byte;
}

int MemoryPlatform::wait_for_key() {
  // The screen size is taken before any input is consumed, so it marks how much output had been
  // written when the wait began.
  waits.push_back({true, screen_bytes.size()});
  return next_input_byte();
}

void MemoryPlatform::wait_for_line() {
  waits.push_back({false, screen_bytes.size()});
  next_input_byte();
}

std::unique_ptr<InputFile> MemoryPlatform::open_input(const char* name) {
  auto found = files.find(name);
  if (found == files.end()) return nullptr;
  auto step = failing_step.find(name);
  return std::make_unique<StringSource>(found->second,
                                        step == failing_step.end() ? Step::none : step->second);
}

std::unique_ptr<OutputFile> MemoryPlatform::create_output(const char* name) {
  if (*name == '\0' || uncreatable.contains(name)) return nullptr;
  // The entry exists from here on, even if nothing is ever written. Creating the same name again
  // empties the earlier content, as reopening a file for writing does.
  std::string& target = written[name];
  target.clear();
  return std::make_unique<StringSink>(target);
}

}  // namespace console
