#include "generation/aspects.h"

#include <cstring>

namespace generation {
namespace {

using strings::aspect_count;
using strings::aspect_keys;

// What the two checks of the world profile add to pm.
constexpr std::size_t pm_index = strings::aspect_index("pm");
constexpr int high_tech_bonus = 3;
constexpr int thin_air_bonus = 1;
constexpr int pm_bonuses[] = {high_tech_bonus, thin_air_bonus};

// pm's keys that culture-check expects are exactly those the dice and
// both checks can give.
static_assert(pm_index < aspect_count);
static_assert(high_tech_bonus + thin_air_bonus == aspect_keys[pm_index].most_added,
              "pm's keys reach as far as both checks raise it");

// Said beside the two checks below, so that a change to them is a change
// to this sentence too.
constexpr char pm_adjustment[] =
    "The world profile adds 3 when its tech level (the ninth character) is above 8; "
    "a profile given for the world adds 1 more when its atmosphere (the third character) "
    "is 2, 3, 4, 7 or 9 and its population (the fifth) is above 8.";

bool high_tech(const Profile& profile) { return profile.at(tech_level) > '8'; }

// Holds only for a profile given for the world: a thin or tainted
// atmosphere over a large population.
bool crowded_thin_air(const Profile& profile, ProfileSource source) {
  if (source != ProfileSource::given) return false;
  unsigned char air = profile.at(atmosphere);
  bool thin_or_tainted = air != 0 && std::strchr("23479", air) != nullptr;
  return thin_or_tainted && profile.at(population) > '8';
}

std::int16_t roll_dice(Dice& dice, int count) {
  int sum = 0;
  for (int i = 0; i < count; ++i) sum += dice.roll(6);
  return static_cast<std::int16_t>(sum);
}

}  // namespace

std::int16_t roll_aspect_value(Dice& dice, std::size_t index, const Profile& profile,
                               ProfileSource source) {
  const std::int16_t sum = roll_dice(dice, aspect_keys[index].dice);
  if (index != pm_index) return sum;
  int bonus = (high_tech(profile) ? high_tech_bonus : 0) +
              (crowded_thin_air(profile, source) ? thin_air_bonus : 0);
  return static_cast<std::int16_t>(sum + bonus);
}

AspectValues roll_aspect_values(Dice& dice, const Profile& profile, ProfileSource source) {
  AspectValues values{};
  for (std::size_t i = 0; i < aspect_count; ++i)
    values[i] = roll_aspect_value(dice, i, profile, source);
  return values;
}

RolledCulture roll_culture(Dice& dice, const std::optional<Profile>& given) {
  RolledCulture culture;
  culture.profile = given ? *given : generate_profile(dice);
  culture.values = roll_aspect_values(dice, culture.profile,
                                      given ? ProfileSource::given : ProfileSource::rolled);
  return culture;
}

char* RolledCulture::key(std::size_t index, char* buffer) const {
  return aspect_key(values, index, buffer);
}

const char* profile_adjustment(std::size_t index) {
  return index == pm_index ? pm_adjustment : nullptr;
}

std::span<const int> profile_bonuses(std::size_t index) {
  if (index == pm_index) return pm_bonuses;
  return {};
}

char* aspect_key(const AspectValues& values, std::size_t index, char* buffer) {
  char number[8];
  std::memcpy(buffer, aspect_keys[index].code, 2);
  // Every value that dice and choices give has one or two digits, which a
  // document writes for each aspect of each world: written in place.
  if (const std::int16_t value = values[index]; value >= 0 && value < 100) {
    char* out = buffer + 2;
    if (value >= 10) *out++ = static_cast<char>('0' + value / 10);
    *out++ = static_cast<char>('0' + value % 10);
    *out = '\0';
    return buffer;
  }
  format_decimal(values[index], number);
  // No roll gives a value outside 0 to 99; for any other, the digits are
  // cut at three so that the key fits the buffer.
  std::size_t digits = 0;
  while (digits < 3 && number[digits] != '\0') ++digits;
  std::memcpy(buffer + 2, number, digits);
  buffer[2 + digits] = '\0';
  return buffer;
}

char* format_decimal(std::int16_t value, char* buffer) {
  char* out = buffer;
  std::int32_t rest = value;
  if (rest < 0) {
    *out++ = '-';
    rest = -rest;
  }
  bool written = false;
  // The powers as a list of constants, so that the compiler divides by
  // each with a multiplication instead of a division instruction.
  for (std::int32_t power : {100000, 10000, 1000, 100, 10}) {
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

void print_aspect_entries(const strings::LineSink& out, const strings::StringFile& file,
                          const AspectValues& values) {
  for (std::size_t i = 0; i < strings::aspect_count; ++i) print_aspect_entry(out, file, values, i);
}

void print_aspect_entry(const strings::LineSink& out, const strings::StringFile& file,
                        const AspectValues& values, std::size_t index) {
  char key[6];
  auto make_key = [&] { return aspect_key(values, index, key); };
  const std::string_view lines = file.aspect_lines(index, values[index], make_key);
  if (!lines.empty())
    out.print_prepared(lines);
  else
    strings::print_entry(out, file, make_key());
}

}  // namespace generation
