#include "reference_run.h"

#include <fstream>
#include <iterator>
#include <map>
#include <string_view>

#include "generation/dice.h"
#include "generation/profile.h"
#include "test_support.h"

namespace test_support {
namespace {

// The entries of a string file, by key, each text already as its output
// line: every LF, and the line break after it, as CR LF.
using Texts = std::map<std::string, std::vector<std::string>>;

std::string output_line(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out + "\r\n";
}

Texts texts_of(const std::string& file) {
  Texts texts;
  std::size_t start = 0;
  for (std::size_t cr = file.find('\r'); cr != std::string::npos; cr = file.find('\r', start)) {
    // A zero byte ends the line's text where it stands.
    std::string line = file.substr(start, cr - start);
    line = line.substr(0, line.find('\0'));
    // Two bytes are skipped whatever the second one is. After ":wv6:a:b:c" CR CR LF the next line
    // thus begins with the LF instead of a colon, and defines nothing.
    start = cr + 2;
    // The key lies between a colon in the first column and the next colon; later colons belong to
    // the text. "::empty key" gives the empty key, ":abc" has no second colon and is passed over.
    std::size_t colon = line.size() > 1 && line[0] == ':' ? line.find(':', 1) : std::string::npos;
    if (colon == std::string::npos) continue;
    texts[line.substr(1, colon - 1)].push_back(output_line(line.substr(colon + 1)));
  }
  return texts;
}

// Appends the key's texts to out.  Nothing is made on the heap for it
// (the keys are short), so that a long run under AddressSanitizer does
// not fill its quarantine with freed strings.
void lookup(const Texts& texts, const std::string& key, std::string& out) {
  for (const std::string& wanted : {key, std::string("zz3")}) {
    auto found = texts.find(wanted);
    if (found == texts.end()) continue;
    for (const std::string& text : found->second) out += text;
    return;
  }
  out += "Error: String not Found\r\n";
}

struct Aspect {
  const char* code;
  int dice;
};
// The order is that of the rolls and of the output: moving a row changes the sums of the rows
// after it.
constexpr Aspect aspects[] = {{"ic", 2}, {"sm", 2}, {"pm", 1}, {"wv", 2}, {"fe", 1}, {"gd", 2},
                              {"wa", 1}, {"wd", 1}, {"pr", 2}, {"bz", 1}, {"mo", 2}, {"hl", 3},
                              {"ol", 2}, {"cr", 2}, {"ho", 2}, {"we", 1}, {"at", 2}};

// The dice and the world profile of the modelled run.
struct World {
  generation::Dice dice;
  generation::Profile profile;
};

// The digits are compared as characters. Tech level '9', atmosphere '4' and population '9' give 3
// + 1 = 4 with a fixed profile, but 3 with a generated one.
int pm_bonus(const generation::Profile& profile, bool fixed) {
  int bonus = profile.at(generation::tech_level) > '8' ? 3 : 0;
  unsigned char air = profile.at(generation::atmosphere);
  bool thin = air == '2' || air == '3' || air == '4' || air == '7' || air == '9';
  if (fixed && thin && profile.at(generation::population) > '8') ++bonus;
  return bonus;
}

void culture(const Texts& texts, World& world, bool fixed, std::string& out) {
  const std::string_view separator = "\r\n\r\n";
  if (!fixed) world.profile = generation::generate_profile(world.dice);
  out += separator;
  for (const Aspect& aspect : aspects) {
    int value = 0;
    for (int i = 0; i < aspect.dice; ++i) value += world.dice.roll(6);
    if (std::string_view(aspect.code) == "pm") value += pm_bonus(world.profile, fixed);
    lookup(texts, aspect.code + std::to_string(value), out);
  }
  out += separator;
}

std::string odd_file() {
  std::string out = string_file({":zz0:HEAD\nER", ":zz1:", "# a comment", ":abc", " :ic7:no",
                                 "::empty key", ":ic7:", ":IC7:upper", ":ic70:longer"});
  // Sixty entries, so that the repeated keys lie in different blocks.
  for (int i = 0; i < 60; ++i) {
    out += ":ic7:ic7 number " + std::to_string(i) + "\r\n";
    out +=
        ":hl15" + std::string(i % 3 == 0 ? "0" : "") + ":hl15" + (i % 3 == 0 ? "0" : "") + "\r\n";
    out += ":pm" + std::to_string(i % 11) + ":pm " + std::to_string(i % 11) + "\n" + "second\r\n";
  }
  // The length is given because a plain literal would end at the zero byte: 11 bytes before it,
  // itself, 5 after it and CR LF make 19.
  out += std::string_view(":sm8:before\0after\r\n", 19);
  out += ":wv6:a:b:c\r\r\n:wv6:after a lone CR\r\n:at7:\tend";
  return out;
}

std::string sparse_file() {
  std::string out = string_file({":zz0:", ":zz3:missing", ":zz3:second missing"});
  for (int i = 0; i < 500; ++i) out += ":key" + std::to_string(i) + ":text\r\n";
  return out + string_file({":ic7:ic7", ":at12:at12", ":hl3:hl3", ":zz1:prompt"});
}

}  // namespace

std::string long_run_file(const std::string& name) {
  if (name == "shipped") return shipped_string_file();
  if (name == "echo") return key_echo_file();
  if (name == "odd") return odd_file();
  return sparse_file();
}

std::vector<std::string> ReferenceRun::arguments(const std::string& report_name) const {
  std::vector<std::string> out{"-n" + std::to_string(cultures)};
  if (profile) out.push_back("-u" + *profile);
  if (report) {
    out.emplace_back("-s");
    out.push_back("-o" + report_name);
  }
  return out;
}

// Three batches give "yyn". With no batches the count would wrap round, hence at least one.
std::string ReferenceRun::keys() const {
  return report ? std::string() : std::string(static_cast<std::size_t>(batches - 1), 'y') + "n";
}

// Where the modelled run is: before its opening (culture -1), at a culture
// of a batch, or at the batch's prompt (culture == cultures).
struct ReferencePieces::State {
  ReferenceRun run;
  Texts texts;
  World world;
  int batch = 0;
  int culture = -1;
};

ReferencePieces::ReferencePieces(const ReferenceRun& run) : state_(std::make_unique<State>()) {
  state_->run = run;
  state_->texts = texts_of(run.string_file);
  state_->world.dice.seed(run.seed);
  if (run.profile) generation::fix_profile(state_->world.profile, run.profile->c_str());
}

ReferencePieces::~ReferencePieces() = default;
ReferencePieces::ReferencePieces(ReferencePieces&&) noexcept = default;
ReferencePieces& ReferencePieces::operator=(ReferencePieces&&) noexcept = default;

bool ReferencePieces::next(std::string& piece) {
  piece.clear();
  State& at = *state_;
  const int batches = at.run.report ? 1 : at.run.batches;
  if (at.batch >= batches) return false;
  if (at.culture < 0) {
    at.culture = 0;
    piece += "\r\n\r\n";
    lookup(at.texts, "zz0", piece);
    return true;
  }
  if (at.culture < at.run.cultures) {
    ++at.culture;
    culture(at.texts, at.world, at.run.profile.has_value(), piece);
    return true;
  }
  at.culture = 0;
  ++at.batch;
  if (at.run.report) return next(piece);
  lookup(at.texts, "zz1", piece);
  return true;
}

std::string reference_output(const ReferenceRun& run) {
  ReferencePieces pieces(run);
  std::string out;
  for (std::string piece; pieces.next(piece);) out += piece;
  return out;
}

}  // namespace test_support
