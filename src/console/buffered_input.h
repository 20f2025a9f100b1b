// Standard input read ahead through one block buffer, shared by the
// platforms for an input that is no terminal or console.
#ifndef CULTURE_CONSOLE_BUFFERED_INPUT_H_
#define CULTURE_CONSOLE_BUFFERED_INPUT_H_

#include <cstddef>

namespace console {

// Input ends at its end of file, at the first failed read, or at once when
// there is nothing to read from; once ended it stays ended, so nothing is
// read again after an end.
class BufferedInput {
 public:
  virtual ~BufferedInput() = default;

  // The next byte, 0 to 255, or -1 once the input has ended.
  int next_byte();
  // The next byte as a key wait answers it: 0 once the input has ended.
  int next_key();

 protected:
  // Reads at least one byte and at most size; 0 at the end or on an error.
  virtual std::size_t read_some(unsigned char* data, std::size_t size) = 0;

 private:
  bool ended_ = false;
  std::size_t used_ = 0;
  std::size_t size_ = 0;
  unsigned char buffer_[4096];
};

}  // namespace console

#endif  // CULTURE_CONSOLE_BUFFERED_INPUT_H_
