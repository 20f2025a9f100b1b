/*
 * Builds string files and expected values for tests, and runs the whole program inside the test
 * process. Both ways to run it go through one helper that turns the arguments into a C argument
 * vector for the driver. A test fills the platform first, then runs, then looks at what the
 * platform captured.
 */
#include "test_support.h"

#include <cstdint>
#include <fstream>
#include <iterator>

#include "console/console.h"
#include "control/driver.h"
#include "strings/entries.h"
#include "strings/keys.h"
#include "strings/locate.h"

namespace test_support {

std::string crlf(std::string_view text) {
  std::string out;
  for (char c : text) {
    // A CR already in the text is kept, so text must come with bare LF: "a\r\n" would become
    // "a\r\r\n".
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

std::string string_file(std::initializer_list<std::string_view> lines) {
  std::string out;
  for (std::string_view line : lines) {
    out += line;
    out += "\r\n";
  }
  return out;
}

std::string key_echo_file() {
  std::string out =
      ":zz0:HEADER\r\n:zz1:PROMPT\r\n:zz3:MISSING\r\n:zz4:NO REPORT\r\n"
      ":zz5:ENTER\r\n";
  for (const std::string& key : strings::every_aspect_key()) out += ":" + key + ":" + key + "\r\n";
  return out;
}

// Each key is an aspect's code followed by its value, so ic4 is aspect ic with the value 4.
const std::vector<std::string> keys_from_seed_one = {"ic4", "sm8",  "pm4", "wv5", "fe6", "gd4",
                                                     "wa2", "wd6",  "pr4", "bz6", "mo8", "hl15",
                                                     "ol6", "cr10", "ho5", "we4", "at7"};
const std::vector<std::string> keys_from_seed_zero = {"ic4", "sm5", "pm1", "wv6", "fe4", "gd10",
                                                      "wa6", "wd5", "pr7", "bz4", "mo9", "hl13",
                                                      "ol7", "cr8", "ho5", "we1", "at6"};

// Seed 1 with a rolled profile: its 15 dice come first, and its tech level
// D adds 3 to pm.
const std::vector<std::string> keys_after_rolled_profile = {
    "ic8", "sm12", "pm6",  "wv6", "fe6",  "gd8", "wa1", "wd4", "pr7",
    "bz5", "mo7",  "hl12", "ol7", "cr10", "ho6", "we3", "at8"};
const std::vector<std::string> keys_of_second_from_seed_one = {
    "ic10", "sm7", "pm5",  "wv4", "fe5",  "gd10", "wa1", "wd5", "pr7",
    "bz4",  "mo5", "hl13", "ol5", "cr10", "ho5",  "we5", "at7"};

// Tests pair these with strings::aspect_keys by index, so the order must follow that table.
const std::vector<std::string> shipped_aspect_names = {
    "Contact", "Station", "Mechanisation", "Worldview", "Feasts",   "Faith",
    "Warfare", "Dress",   "Property",      "Trade",     "Mores",    "Justice",
    "Outlook", "Arts",    "Kinship",       "Welcome",   "Authority"};

std::string table_file_stem(std::string_view code) {
  // The index counts from 0 and the place from 1: index 2 gives "03", index 11 gives "12".
  std::size_t place = strings::aspect_index(code) + 1;
  return (place < 10 ? "0" : "") + std::to_string(place) + "-" + std::string(code);
}

std::string last_aspect_code() { return strings::aspect_keys[strings::aspect_count - 1].code; }

std::string aspect_codes(std::string_view separator) {
  std::string codes;
  for (const strings::AspectKeys& aspect : strings::aspect_keys)
    codes.append(codes.empty() ? "" : separator).append(aspect.code);
  return codes;
}

std::size_t missing_key_findings() {
  return std::size(strings::fixed_keys) + 1 + strings::aspect_count;
}

PlatformTest::PlatformTest() = default;

PlatformTest::~PlatformTest() = default;

// Replaces any string file set before; a run sees it only when this is called first.
void PlatformTest::set_string_file(std::string bytes) {
  platform.files[strings::string_file_name] = std::move(bytes);
}

namespace {

// Every run starts from program start, as a run of the built program does:
// the driver owns all the state of its run.
int run_with_arguments(console::Platform& platform, const std::vector<std::string>& arguments) {
  // The pointers borrow from arguments, which must outlive the run.
  std::vector<const char*> argv{"culture"};
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  argv.push_back(nullptr);
  // The closing null is not counted: two arguments make four entries and an argc of 3.
  return control::run_culture(platform, static_cast<int>(argv.size() - 1), argv.data());
}

}  // namespace

// Runs within one test share the platform, so its files and any input left over carry on into the
// next run.
int PlatformTest::run(std::vector<std::string> arguments) {
  return run_with_arguments(platform, arguments);
}

int run_in_process(console::MemoryPlatform& platform, const std::vector<std::string>& arguments) {
  return run_with_arguments(platform, arguments);
}

std::string spooled_back(console::SpoolFile& spool, const std::string& bytes) {
  if (!spool.write(bytes.data(), bytes.size())) return "(write failed)";
  if (!spool.seek_start()) return "(seek failed)";
  // One byte more than was written, so that a spool that holds more shows it.
  std::string read(bytes.size() + 1, '\0');
  std::int64_t got = spool.read(read.data(), read.size());
  if (got < 0) return "(read failed)";
  // Drops the unused fill: for 5 bytes written there is room for 6, and a read of 5 leaves exactly
  // those to compare.
  read.resize(static_cast<std::size_t>(got));
  return read;
}

std::string shipped_string_file() {
  // Binary mode keeps the line ends as they are stored. A file that cannot be opened gives an
  // empty string.
  std::ifstream in(CULTURE_SOURCE_DIR "/data/culture.str", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace test_support
