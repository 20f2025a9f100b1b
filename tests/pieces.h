// Bytes too many to hold whole, made or read a piece at a time.
#ifndef CULTURE_TESTS_PIECES_H_
#define CULTURE_TESTS_PIECES_H_

#include <functional>
#include <string>

namespace test_support {

// Each call puts the next piece in its argument, whose room is used again,
// and is false after the last piece.
using Pieces = std::function<bool(std::string& piece)>;

}  // namespace test_support

#endif  // CULTURE_TESTS_PIECES_H_
