#include "generation/profile.h"

#include <cstring>

#include "generation/dice.h"

namespace generation {
namespace {

// Ten bytes: nine characters and a terminating zero that nothing writes.
unsigned char profile[profile_length + 1];
bool fixed = false;

std::int16_t two_dice() { return static_cast<std::int16_t>(roll_die(6) + roll_die(6)); }

std::int16_t value_at(int position) { return decode_profile_digit(profile[position - 1]); }

void store(int position, int value) {
  profile[position - 1] =
      static_cast<unsigned char>(encode_profile_digit(static_cast<std::int16_t>(value)));
}

void store_char(int position, char c) { profile[position - 1] = static_cast<unsigned char>(c); }

bool holds(int position, char c) { return profile[position - 1] == static_cast<unsigned char>(c); }

// Each later threshold overrides the earlier ones.  The class starts as X,
// which no sum of two dice leaves standing.
char roll_port_class() {
  struct Threshold {
    int above;
    char port;
  };
  static constexpr Threshold thresholds[] = {{1, 'A'}, {4, 'B'}, {6, 'C'}, {8, 'D'}, {9, 'E'}};
  int sum = two_dice();
  char port = 'X';
  for (const Threshold& t : thresholds)
    if (sum > t.above) port = t.port;
  return port;
}

int roll_hydrographics() {
  int size_value = value_at(size);
  if (size_value <= 1) return 0;
  int h = size_value + two_dice() - 7;
  int air = value_at(atmosphere);
  if (air <= 1 || air >= 10) h -= 4;
  return h;
}

int tech_level_modifiers() {
  int dm = 0;
  if (holds(port_class, 'A')) dm += 6;
  if (holds(port_class, 'B')) dm += 4;
  if (holds(port_class, 'C')) dm += 2;
  if (holds(port_class, 'X')) dm -= 4;
  if (value_at(size) < 5) dm += 1;
  if (value_at(size) < 2) dm += 1;
  if (value_at(atmosphere) < 4) dm += 1;
  if (value_at(atmosphere) > 9) dm += 1;
  if (holds(hydrographics, '9')) dm += 1;
  if (holds(hydrographics, 'A')) dm += 2;
  int people = value_at(population);
  if (people >= 1 && people <= 5) dm += 1;
  if (holds(population, '9')) dm += 2;
  if (holds(population, 'A')) dm += 4;
  if (holds(government, '0')) dm += 1;
  if (holds(government, '5')) dm += 1;
  if (holds(government, 'D')) dm -= 2;
  return dm;
}

}  // namespace

char encode_profile_digit(std::int16_t value) {
  int code = value >= 0 && value <= 9 ? value + '0' : value + 55;
  return static_cast<char>(static_cast<unsigned char>(code & 0xff));
}

std::int16_t decode_profile_digit(unsigned char digit) {
  int value = digit >= '0' && digit <= '9' ? digit - '0' : digit - 55;
  return static_cast<std::int16_t>(value < 0 ? 0 : value);
}

void generate_profile() {
  store_char(port_class, roll_port_class());
  store(size, two_dice() - 2);
  if (holds(size, '0'))
    store_char(atmosphere, '0');
  else
    store(atmosphere, two_dice() - 7 + value_at(size));
  store(hydrographics, roll_hydrographics());
  store(population, two_dice() - 2);
  store(government, value_at(population) + two_dice() - 7);
  store(law_level, value_at(government) + two_dice() - 7);
  store(tech_level, roll_die(6) + tech_level_modifiers());
}

void fix_profile(const char* value) {
  std::size_t length = strnlen(value, profile_length);
  std::memcpy(profile, value, length);
  if (length < profile_length) profile[length] = 0;
  fixed = true;
}

bool profile_fixed() { return fixed; }

unsigned char profile_byte(int position) { return profile[position - 1]; }

void profile_reset() {
  std::memset(profile, 0, sizeof profile);
  fixed = false;
}

}  // namespace generation
