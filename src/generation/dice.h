// The dice: one pseudo-random sequence, a value that its owner seeds and
// rolls.
#ifndef CULTURE_GENERATION_DICE_H_
#define CULTURE_GENERATION_DICE_H_

#include <cstdint>

namespace generation {

class Dice {
 public:
  // Restarts the sequence from s.
  void seed(std::uint16_t s) { state_ = s; }

  // Advances the sequence one step and returns a number from 1 to faces.
  std::int16_t roll(std::int16_t faces) {
    state_ = state_ * 1103515245u + 12345u;
    auto high = static_cast<std::uint32_t>(state_ >> 16);
    return static_cast<std::int16_t>(high % static_cast<std::uint32_t>(faces) + 1);
  }

 private:
  // As at program start, before any seed.
  std::uint32_t state_ = 1;
};

}  // namespace generation

#endif  // CULTURE_GENERATION_DICE_H_
