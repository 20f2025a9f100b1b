// What a whole run writes, worked out the plain way: a map from each key to
// its texts, the keys formatted by the standard library and every line's
// CR LF written byte by byte.  The long-run checks compare the program's
// bytes with these, so that none of its lookup or output shortcuts is in
// the expected bytes.
#ifndef CULTURE_TESTS_REFERENCE_RUN_H_
#define CULTURE_TESTS_REFERENCE_RUN_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace test_support {

struct ReferenceRun {
  std::string string_file;  // its bytes
  std::uint16_t seed = 1;
  int cultures = 1;                    // per batch, at least 1
  std::optional<std::string> profile;  // fixed with -u, at most nine characters
  bool report = false;                 // -s and a report file: one batch, no prompt
  int batches = 1;                     // on the screen: batches - 1 answers of y

  // The command-line arguments after the program name and the keys piped
  // in, for the program to make the same run.
  std::vector<std::string> arguments(const std::string& report_name) const;
  std::string keys() const;
};

// The string files of the long runs, by name: the shipped file, one entry
// per key a culture can ask for ("echo"), and two odd ones.  "odd" has keys
// that repeat across the blocks of the lookup, keys longer than a word and
// ones that differ only in case or length, texts with an LF or a zero byte
// in them, empty keys and texts, lines that define nothing and no "zz3".
// "sparse" has few aspect entries among many other keys, and only "zz3"
// entries to answer the rest.
std::string long_run_file(const std::string& name);

// The bytes of the report file of a report run, or of the screen of any
// other, a piece at a time, so that a run of any length is compared
// without being held whole: the opening, each culture, each prompt.
class ReferencePieces {
 public:
  explicit ReferencePieces(const ReferenceRun& run);
  ~ReferencePieces();
  ReferencePieces(ReferencePieces&&) noexcept;
  ReferencePieces& operator=(ReferencePieces&&) noexcept;

  // Puts the next piece in piece, whose room is used again; false once
  // every byte was given.
  bool next(std::string& piece);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// All of those pieces in one string.
std::string reference_output(const ReferenceRun& run);

}  // namespace test_support

#endif  // CULTURE_TESTS_REFERENCE_RUN_H_
