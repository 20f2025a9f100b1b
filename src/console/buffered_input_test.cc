#include "console/buffered_input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace console {
namespace {

// Gives each read the next of its chunks, then the end, and records how
// much every read asked for.
class ScriptedInput : public BufferedInput {
 public:
  explicit ScriptedInput(std::vector<std::string> chunks) : chunks_(std::move(chunks)) {}

  std::vector<std::size_t> asked;

 private:
  std::size_t read_some(unsigned char* data, std::size_t size) override {
    asked.push_back(size);
    if (next_ == chunks_.size()) return 0;
    const std::string& chunk = chunks_[next_++];
    std::size_t count = std::min(size, chunk.size());
    std::copy_n(chunk.begin(), count, data);
    return count;
  }

  std::vector<std::string> chunks_;
  std::size_t next_ = 0;
};

// Every byte in order, whatever the chunks, and after the end no read is
// tried again: three more bytes asked for after it make none.
TEST(BufferedInput, BytesInOrderAndOneEnd) {
  const std::string block(4096, 'a');
  struct Case {
    const char* what;
    std::vector<std::string> chunks;
    std::string bytes;
    std::size_t reads;
  };
  const Case cases[] = {
      {"nothing to read", {}, "", 1},
      {"one read", {"y\nn"}, "y\nn", 2},
      {"several reads", {"ab", "c", "\r\n"}, "abc\r\n", 4},
      {"a whole block, then more", {block, "b"}, block + "b", 3},
      {"bytes 0 and 255 are bytes, not the end",
       {std::string("\0\xff", 2)},
       std::string("\0\xff", 2),
       2},
  };
  for (const Case& c : cases) {
    ScriptedInput input(c.chunks);
    std::string bytes;
    for (int byte = input.next_byte(); byte >= 0; byte = input.next_byte())
      bytes += static_cast<char>(byte);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(input.next_byte(), -1) << c.what;
    EXPECT_EQ(bytes, c.bytes) << c.what;
    EXPECT_EQ(input.asked, std::vector<std::size_t>(c.reads, block.size())) << c.what;
  }
}

TEST(BufferedInput, KeysAreBytesAndZeroAtTheEnd) {
  ScriptedInput input({"y\xff"});
  EXPECT_EQ(input.next_key(), 'y');
  EXPECT_EQ(input.next_key(), 0xff);
  EXPECT_EQ(input.next_key(), 0);
  EXPECT_EQ(input.next_key(), 0);
}

}  // namespace
}  // namespace console
