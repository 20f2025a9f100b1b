/*
 * Builds a nine-character world profile, either from dice or from given text. For a rolled one,
 * generate_profile passes each rule the sum of its dice and the profile so far, then stores the
 * character it returns. Later rules decode those stored characters instead of seeing the earlier
 * sums, so the order of steps fixes both the result and which dice each step draws.
 */
#include "generation/profile.h"

#include <algorithm>
#include <cstring>

namespace generation {
namespace {

// The two calls may run in either order; the sum is the same.
std::int16_t two_dice(Dice& dice) { return static_cast<std::int16_t>(dice.roll(6) + dice.roll(6)); }

char encoded(int value) { return encode_profile_digit(static_cast<std::int16_t>(value)); }

void store(Profile& profile, int position, char c) {
  profile.bytes[position - 1] = static_cast<unsigned char>(c);
}

}  // namespace

char encode_profile_digit(std::int16_t value) {
  // Negative values take the letters' offset too: -2 + 55 is 53, the character "5", which later
  // steps read back as 5.
  int code = value >= 0 && value <= 9 ? value + '0' : value + 55;
  return static_cast<char>(static_cast<unsigned char>(code & 0xff));
}

// A byte below "0" comes out negative from the digits' offset as from the
// letters', and so as 0 either way.
std::int16_t decode_profile_digit(unsigned char digit) {
  int value = digit <= '9' ? digit - '0' : digit - 55;
  return static_cast<std::int16_t>(std::max(value, 0));
}

char port_class_for(int two_dice) {
  struct Threshold {
    int above;
    char port;
  };
  static constexpr Threshold thresholds[] = {{1, 'A'}, {4, 'B'}, {6, 'C'}, {8, 'D'}, {9, 'E'}};
  char port = 'X';
  // The thresholds ascend and the loop runs on, so the last one passed wins: 7 passes 1, 4 and 6
  // and ends as C.
  for (const Threshold& t : thresholds)
    if (two_dice > t.above) port = t.port;
  return port;
}

char size_for(int two_dice) { return encoded(two_dice - 2); }

bool atmosphere_rolled(const Profile& profile) { return !profile.holds(size, '0'); }

char atmosphere_for(const Profile& profile, int two_dice) {
  return encoded(two_dice - 7 + profile.value_at(size));
}

bool hydrographics_rolled(const Profile& profile) { return profile.value_at(size) > 1; }

// A thin or a dense atmosphere dries the world.
char hydrographics_for(const Profile& profile, int two_dice) {
  int h = profile.value_at(size) + two_dice - 7;
  int air = profile.value_at(atmosphere);
  // The 4 comes off before encoding, so h may drop below 0: size 3, sum 6 and air 1 give -2,
  // stored as "5".
  if (air <= 1 || air >= 10) h -= 4;
  return encoded(h);
}

char population_for(int two_dice) { return encoded(two_dice - 2); }

char government_for(const Profile& profile, int two_dice) {
  return encoded(profile.value_at(population) + two_dice - 7);
}

char law_level_for(const Profile& profile, int two_dice) {
  return encoded(profile.value_at(government) + two_dice - 7);
}

int tech_level_modifier(const Profile& profile) {
  int dm = 0;
  if (profile.holds(port_class, 'A')) dm += 6;
  if (profile.holds(port_class, 'B')) dm += 4;
  if (profile.holds(port_class, 'C')) dm += 2;
  if (profile.holds(port_class, 'X')) dm -= 4;
  // The two size tests add up: size 4 takes 1, size 1 takes 2.
  if (profile.value_at(size) < 5) dm += 1;
  if (profile.value_at(size) < 2) dm += 1;
  if (profile.value_at(atmosphere) < 4) dm += 1;
  if (profile.value_at(atmosphere) > 9) dm += 1;
  // Exact characters, not ranges: hydrographics of "B" takes nothing.
  if (profile.holds(hydrographics, '9')) dm += 1;
  if (profile.holds(hydrographics, 'A')) dm += 2;
  int people = profile.value_at(population);
  if (people >= 1 && people <= 5) dm += 1;
  if (profile.holds(population, '9')) dm += 2;
  if (profile.holds(population, 'A')) dm += 4;
  if (profile.holds(government, '0')) dm += 1;
  if (profile.holds(government, '5')) dm += 1;
  if (profile.holds(government, 'D')) dm -= 2;
  return dm;
}

char tech_level_for(const Profile& profile, int die) {
  return encoded(die + tech_level_modifier(profile));
}

// The steps in order; each reads only what the steps before it stored.
Profile generate_profile(Dice& dice) {
  Profile world;
  store(world, port_class, port_class_for(two_dice(dice)));
  store(world, size, size_for(two_dice(dice)));
  // A skipped roll draws no dice, so every later step then uses earlier numbers of the sequence.
  store(world, atmosphere, atmosphere_rolled(world) ? atmosphere_for(world, two_dice(dice)) : '0');
  store(world, hydrographics,
        hydrographics_rolled(world) ? hydrographics_for(world, two_dice(dice)) : '0');
  store(world, population, population_for(two_dice(dice)));
  store(world, government, government_for(world, two_dice(dice)));
  store(world, law_level, law_level_for(world, two_dice(dice)));
  store(world, tech_level, tech_level_for(world, dice.roll(6)));
  return world;
}

void fix_profile(Profile& profile, const char* value) {
  std::size_t length = strnlen(value, profile_length);
  std::memcpy(profile.bytes, value, length);
  // With nine characters the tenth byte is left alone, so it must already be zero.
  if (length < profile_length) profile.bytes[length] = 0;
}

Profile profile_with_unknowns_absent(std::string_view text) {
  Profile profile;
  for (std::size_t i = 0; i < text.size() && i < profile_length; ++i)
    if (text[i] != unknown_value) profile.bytes[i] = static_cast<unsigned char>(text[i]);
  // Skipped positions keep the zero bytes of the fresh profile.
  return profile;
}

}  // namespace generation
