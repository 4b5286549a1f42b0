#include "screens/results/LevelRating.h"

#include "screens/Progress.h"

namespace game {

namespace {
// The longest times (seconds, inclusive) that still earn three and two stars.
constexpr float kThreeStarSeconds = 40.f;
constexpr float kTwoStarSeconds = 130.f;
}  // namespace

std::string bestTimeStars(int bestSeconds) {
  const int stars = bestSeconds < 0 ? 0 : rateLevelTime(static_cast<float>(bestSeconds)).stars;
  std::string out;
  for (int i = 0; i < 3; ++i) out += i < stars ? "\u2605" : "\u2606";  // filled and empty stars
  return out;
}

LevelRating rateLevelTime(float seconds) {
  if (seconds <= kThreeStarSeconds) return {3, kScoreThreeStars};
  if (seconds <= kTwoStarSeconds) return {2, kScoreTwoStars};
  return {1, kScoreOneStar};
}

}  // namespace game
