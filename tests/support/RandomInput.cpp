/*
 * Writes a random input script, frame by frame, from one generator. Each frame goes through the
 * fingers, then the keys, then wheel and focus, and remembers what is down, so a move or release
 * follows only a matching press. Every draw advances the shared generator, so reordering the
 * checks changes the script for a given seed.
 */
#include "support/RandomInput.h"

#include <array>
#include <random>
#include <sstream>

namespace {
const std::array<const char*, 14> kKeys = {"up", "down", "left", "right",  "a",     "d",     "w",
                                           "s",  "r",    "c",    "escape", "space", "enter", "rightbutton"};
}  // namespace

std::string RandomInput::script(std::uint64_t seed, std::int64_t frames) const {
  std::mt19937_64 rng(seed);
  auto chance = [&](double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(rng) < p; };
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<std::uint64_t>(n)); };
  std::ostringstream out;
  std::array<bool, 4> down{};
  std::array<float, 4> x{}, y{};
  std::array<std::int64_t, kKeys.size()> keyUntil{};
  // -1 marks a key that is up; otherwise this is its release frame.
  keyUntil.fill(-1);
  const std::int64_t end = firstFrame + frames;
  for (std::int64_t f = firstFrame; f < end; ++f) {
    for (int id = 0; id < 4; ++id) {
      if (!down[id] && chance(0.03)) {
        down[id] = true;
        x[id] = static_cast<float>(pick(width));
        y[id] = static_cast<float>(pick(height));
        out << f << " down " << x[id] << ' ' << y[id] << ' ' << id << '\n';
      } else if (down[id] && chance(0.05)) {
        down[id] = false;
        out << f << " up " << id << '\n';
      } else if (down[id] && chance(0.5)) {
        // Mostly short drags; now and then a jump, sometimes off the screen's edge.
        const bool jump = chance(0.05);
        // With width 1280 a jump lands from -100 to 1379; a drag shifts by -20 to 20.
        x[id] = jump ? static_cast<float>(pick(width + 200) - 100) : x[id] + static_cast<float>(pick(41) - 20);
        y[id] = jump ? static_cast<float>(pick(height + 200) - 100) : y[id] + static_cast<float>(pick(41) - 20);
        out << f << " move " << x[id] << ' ' << y[id] << ' ' << id << '\n';
      }
    }
    for (std::size_t k = 0; k < kKeys.size(); ++k) {
      if (keyUntil[k] == f) {
        out << f << " keyup " << kKeys[k] << '\n';
        keyUntil[k] = -1;
      } else if (keyUntil[k] < 0 && chance(0.004)) {
        // Held for 1 to 90 frames. A release due at or after the end is never written.
        keyUntil[k] = f + 1 + pick(90);
        out << f << " keydown " << kKeys[k] << '\n';
      }
    }
    if (chance(0.004)) out << f << " scroll " << (pick(7) - 3) << '\n';
    if (chance(0.002)) out << f << " focuslost\n";
  }
  return out.str();
}
