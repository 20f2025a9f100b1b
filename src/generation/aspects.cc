#include "generation/aspects.h"

#include <cstring>

#include "generation/dice.h"
#include "generation/profile.h"
#include "strings/entries.h"

namespace generation {
namespace {

struct Aspect {
  const char code[3];
  int dice;
  std::int16_t value;
};

// Table order is both the order of the dice and the order of output.
Aspect aspects[aspect_count] = {
    {"ic", 2, 0}, {"sm", 2, 0}, {"pm", 1, 0}, {"wv", 2, 0}, {"fe", 1, 0}, {"gd", 2, 0},
    {"wa", 1, 0}, {"wd", 1, 0}, {"pr", 2, 0}, {"bz", 1, 0}, {"mo", 2, 0}, {"hl", 3, 0},
    {"ol", 2, 0}, {"cr", 2, 0}, {"ho", 2, 0}, {"we", 1, 0}, {"at", 2, 0},
};

constexpr std::size_t pm_index = 2;
// The most the two world-profile tests add to pm.
constexpr int pm_bonus_most = 4;

bool high_tech() { return profile_byte(tech_level) > '8'; }

// Holds only for a profile given on the command line: a thin or tainted
// atmosphere over a large population.
bool crowded_thin_air() {
  if (!profile_fixed()) return false;
  unsigned char air = profile_byte(atmosphere);
  bool thin_or_tainted = air != 0 && std::strchr("23479", air) != nullptr;
  return thin_or_tainted && profile_byte(population) > '8';
}

std::int16_t roll_dice(int count) {
  int sum = 0;
  for (int i = 0; i < count; ++i) sum += roll_die(6);
  return static_cast<std::int16_t>(sum);
}

}  // namespace

void roll_aspects() {
  for (std::size_t i = 0; i < aspect_count; ++i) {
    Aspect& aspect = aspects[i];
    aspect.value = roll_dice(aspect.dice);
    if (i != pm_index) continue;
    int bonus = (high_tech() ? 3 : 0) + (crowded_thin_air() ? 1 : 0);
    aspect.value = static_cast<std::int16_t>(aspect.value + bonus);
  }
}

char* aspect_key(std::size_t index, char* buffer) {
  char number[8];
  std::memcpy(buffer, aspects[index].code, 2);
  format_decimal(aspects[index].value, number);
  // Values stay below 100, so their digits always fit; the limit only
  // guards the buffer.
  std::size_t digits = strnlen(number, 3);
  std::memcpy(buffer + 2, number, digits);
  buffer[2 + digits] = '\0';
  return buffer;
}

void print_aspects() {
  char key[6];
  for (std::size_t i = 0; i < aspect_count; ++i) strings::print_entry(aspect_key(i, key));
}

char* format_decimal(std::int16_t value, char* buffer) {
  char* out = buffer;
  std::int32_t rest = value;
  if (rest < 0) {
    *out++ = '-';
    rest = -rest;
  }
  bool written = false;
  for (std::int32_t power = 100000; power > 1; power /= 10) {
    std::int32_t digit = rest / power;
    if (digit > 0 || written) {
      *out++ = static_cast<char>('0' + digit);
      written = true;
      rest %= power;
    }
  }
  *out++ = static_cast<char>('0' + rest);
  *out = '\0';
  return buffer;
}

const char* aspect_code(std::size_t index) { return aspects[index].code; }

int aspect_lowest(std::size_t index) { return aspects[index].dice; }

int aspect_highest(std::size_t index) {
  return 6 * aspects[index].dice + (index == pm_index ? pm_bonus_most : 0);
}

std::vector<std::string> every_aspect_key() {
  std::vector<std::string> keys;
  for (std::size_t i = 0; i < aspect_count; ++i)
    for (int value = aspect_lowest(i); value <= aspect_highest(i); ++value)
      keys.push_back(aspects[i].code + std::to_string(value));
  return keys;
}

void aspects_reset() {
  for (Aspect& aspect : aspects) aspect.value = 0;
}

}  // namespace generation
