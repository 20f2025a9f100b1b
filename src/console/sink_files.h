// The files that each platform builds on its sink (DescriptorSink in
// posix_writes.h, HandleSink in windows_files.h): a sink writes through the
// block buffer to one descriptor or handle, keeps the first failure
// (fail_with) and closes what it writes to at close().
#ifndef CULTURE_CONSOLE_SINK_FILES_H_
#define CULTURE_CONSOLE_SINK_FILES_H_

#include "console/console.h"

namespace console {

// The screen, the prompts and the report files: flushed at their end, and
// closed then when what they write to is their own.
template <class Sink>
class SinkOutput : public Sink {
 public:
  template <class Handle>
  SinkOutput(Handle handle, bool owns, bool line_buffered)
      : Sink(handle, line_buffered), owns_(owns) {}
  ~SinkOutput() override {
    this->flush();
    if (owns_) this->close();
  }

  bool finish() override {
    this->flush();
    if (owns_) {
      owns_ = false;
      this->close();
    }
    return !this->failed();
  }

 private:
  bool owns_;
};

// A device or a pipe, written in place by a replacement.  The replacing
// files close what they write to themselves, as the close is a step that
// can fail, and write out nothing of a replacement given up.
template <class Sink>
class InPlaceFile : public ReplacingFile {
 public:
  template <class Handle>
  explicit InPlaceFile(Handle handle) : sink_(handle, false) {}
  ~InPlaceFile() override { sink_.close(); }

  OutputFile& output() override { return sink_; }
  FileIdentity replaced() const override { return {}; }
  engine::Result<void, ReplaceFailure> commit() override {
    sink_.flush();
    sink_.close();
    if (sink_.failed()) return not_written(sink_);
    return {};
  }

 private:
  Sink sink_;
};

}  // namespace console

#endif  // CULTURE_CONSOLE_SINK_FILES_H_
