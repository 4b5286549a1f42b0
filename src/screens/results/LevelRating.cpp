#include "screens/results/LevelRating.h"

#include "screens/Progress.h"

namespace game {

namespace {
// The longest times (seconds, inclusive) that still earn three and two stars.
constexpr float kThreeStarSeconds = 40.f;
constexpr float kTwoStarSeconds = 130.f;
}  // namespace

LevelRating rateLevelTime(float seconds) {
  if (seconds <= kThreeStarSeconds) return {3, kScoreThreeStars};
  if (seconds <= kTwoStarSeconds) return {2, kScoreTwoStars};
  return {1, kScoreOneStar};
}

}  // namespace game
