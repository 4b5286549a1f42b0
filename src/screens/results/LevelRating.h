#pragma once
#include <string>

namespace game {

// Stars and points of a won level.
struct LevelRating {
  int stars = 1;   // 1 to 3
  int points = 0;  // kScoreOneStar, kScoreTwoStars or kScoreThreeStars
};

// Rates a level by its time in seconds (the clock's reading when the aircraft parked): up to
// 40 s three stars and 500 points, up to 130 s two stars and 200, slower one star and 100. A
// time that is not a number rates as the slowest.
LevelRating rateLevelTime(float seconds);

// The stars a best time earns, as text: three, filled or empty ("★★☆"); all empty for a level
// never won (a best time below 0).
std::string bestTimeStars(int bestSeconds);

}  // namespace game
