/*
 * Builds the table of runs the parameterised tests iterate over and compares two byte streams
 * without holding either whole. Files, strings and the reference generator are each wrapped as a
 * callable that hands out successive pieces. The comparison pulls from both sides in step, stops
 * at the first mismatch, then reads both to the end so that a failure can give full sizes. Reading
 * uses a source up, so each comparison needs fresh ones.
 */
#include "long_runs.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <string_view>

namespace test_support {
namespace {

// An omitted profile stays nullopt, while "" makes an optional that holds an empty string, so the
// two are different runs.
LongRun report(std::string name, std::string file, std::uint16_t seed, int cultures,
               std::optional<std::string> profile = {}) {
  ReferenceRun run;
  run.seed = seed;
  run.cultures = cultures;
  run.profile = std::move(profile);
  run.report = true;
  return {std::move(name), std::move(file), run};
}

LongRun screen(std::string name, std::string file, std::uint16_t seed, int cultures, int batches,
               std::optional<std::string> profile = {}) {
  LongRun long_run = report(std::move(name), std::move(file), seed, cultures, std::move(profile));
  long_run.run.report = false;
  long_run.run.batches = batches;
  return long_run;
}

}  // namespace

std::vector<LongRun> long_runs() {
  std::vector<LongRun> runs = {
      report("ShippedSeed1Report30000", "shipped", 1, 30000),
      report("ShippedSeed0FixedProfileReport30000", "shipped", 0, 30000, "C73A957-C"),
      report("ShippedSeed65535EmptyFixedProfileReport2000", "shipped", 65535, 2000, ""),
      screen("ShippedSeed4242ThreeBatchesOf1000", "shipped", 4242, 1000, 3),
      report("EchoSeed31337Report30000", "echo", 31337, 30000),
      screen("EchoSeed7FixedProfileTwoBatchesOf500", "echo", 7, 500, 2, "A9979A9-D"),
      report("OddSeed7Report10000", "odd", 7, 10000),
      report("OddSeed99FixedProfileReport3000", "odd", 99, 3000, "X2295"),
      screen("OddSeed12345FourBatchesOf300", "odd", 12345, 300, 4),
      report("SparseSeed123Report10000", "sparse", 123, 10000),
      screen("SparseSeed2FixedProfileTwoBatchesOf200", "sparse", 2, 200, 2, "B7279BC-F"),
  };
  // Rows carry only the file's name; its contents are filled in here, so every row needs a name
  // that long_run_file knows.
  for (LongRun& long_run : runs) long_run.run.string_file = long_run_file(long_run.file);
  return runs;
}

namespace {

constexpr std::size_t piece_size = std::size_t{1} << 16;

// One side of a comparison: its current piece and how far into it.
struct Side {
  explicit Side(const Pieces& from) : pieces(from) {}

  // Held by reference: the caller's Pieces must outlive this Side.
  const Pieces& pieces;
  std::string piece;
  std::size_t at = 0;
  std::size_t total = 0;  // bytes taken from the pieces so far
  bool ended = false;

  // The bytes not yet compared; empty at the end of all pieces.
  std::string_view rest() {
    // A loop, not an if, so that an empty piece before the end is skipped and not taken for the
    // end.
    while (!ended && at == piece.size()) {
      ended = !pieces(piece);
      // The failed call may leave bytes in the piece; clearing them keeps them out of both the
      // view and the total.
      if (ended) piece.clear();
      at = 0;
      total += piece.size();
    }
    return std::string_view(piece).substr(at);
  }
  // Whole pieces are counted as they are taken, so the total includes the bytes already compared.
  std::size_t drain() {
    while (!rest().empty()) at = piece.size();
    return total;
  }
};

}  // namespace

testing::AssertionResult same_bytes(const Pieces& got, const Pieces& expected) {
  Side a(got), b(expected);
  std::size_t compared = 0;
  for (;;) {
    std::string_view x = a.rest(), y = b.rest();
    std::size_t n = std::min(x.size(), y.size());
    auto [at, unused] =
        std::mismatch(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(n), y.begin());
    std::size_t same = static_cast<std::size_t>(at - x.begin());
    compared += same;
    a.at += same;
    b.at += same;
    // With pieces of 7 and 65536 bytes, n is 7 and only the shorter side refills. An n of 0 means
    // a side has ended.
    if (same < n || n == 0) break;
  }
  std::size_t got_size = a.drain(), expected_size = b.drain();
  if (got_size == expected_size && compared == got_size) return testing::AssertionSuccess();
  return testing::AssertionFailure() << got_size << " bytes against " << expected_size
                                     << " expected, the first difference at byte " << compared;
}

testing::AssertionResult same_bytes(const std::string& got, const std::string& expected) {
  return same_bytes(string_pieces(got), string_pieces(expected));
}

Pieces file_pieces(const std::string& path) {
  // std::function needs a copyable callable and a stream is not, so copies share one stream and
  // its position.
  auto in = std::make_shared<std::ifstream>(path, std::ios::binary);
  return [in](std::string& piece) {
    piece.resize(piece_size);
    in->read(piece.data(), static_cast<std::streamsize>(piece.size()));
    // The last read usually comes up short; gcount cuts the piece to what arrived, and 0 ends the
    // pieces, also for a file that did not open.
    piece.resize(static_cast<std::size_t>(in->gcount()));
    return !piece.empty();
  };
}

Pieces string_pieces(const std::string& bytes) {
  return [&bytes, at = std::size_t{0}](std::string& piece) mutable {
    piece.assign(bytes, std::min(at, bytes.size()), piece_size);
    at += piece.size();
    return !piece.empty();
  };
}

Pieces reference_pieces(const ReferenceRun& run) {
  auto pieces = std::make_shared<ReferencePieces>(run);
  return [pieces](std::string& piece) { return pieces->next(piece); };
}

}  // namespace test_support
