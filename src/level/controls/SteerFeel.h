#pragma once
#include "platform/store/KeyValueStore.h"
#include "platform/store/Settings.h"

namespace game {

// The player's steering feel: how many times its usual limit the steering wheel turns for full
// lock. Gentle (0) asks for 1.4 times the turn, normal (1) exactly the usual turn, quick (2)
// 0.7 times it; a stored value out of range reads as normal.
inline float steerFeelScale(int feel) {
  if (feel == 0) return 1.4f;
  if (feel == 2) return 0.7f;
  return 1.f;
}

// The scale for the setting the store holds.
inline float steerFeelScale(rwd::KeyValueStore& store) {
  namespace st = rwd::settings;
  return steerFeelScale(st::readInt(store, st::kSteering, st::kSteeringDefault, 0, 2));
}

}  // namespace game
