#pragma once
#include <string>

#include "platform/scene/Behaviour.h"

namespace game {

// The card at a level's start, over the landing: the level's number and airport, the clock to
// beat and the best run so far (its stars and time). It comes in, stands, and fades by
// kShownFor seconds, or goes at once when the aircraft is down or the landing skipped; a level
// whose clock counts up has no clock to beat.
class LevelTitleCard : public rwd::Behaviour {
 public:
  static constexpr float kShownFor = 4.f;

  void onStart() override;
  void onGui() override;

  // "BEAT 01:30   BEST ★★☆ 01:12", either part left out when there is none.
  static std::string goalLine(int countdownSeconds, int bestSeconds);
  // The card's opacity `t` seconds after the level started.
  static float opacity(float t);

 private:
  float startedAt_ = 0.f;
  std::string heading_, goal_;  // made at the first pass that knows the level
};

}  // namespace game
