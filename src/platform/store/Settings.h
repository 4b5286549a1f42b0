#pragma once
#include <string>
#include <string_view>

#include "platform/store/KeyValueStore.h"

namespace rwd {

// The player's settings, kept in the same store as the saved progress under these keys. A key
// the store does not hold yet reads as its default, so a fresh install and an old save both get
// the defaults, and writing a setting never touches the progress keys.
namespace settings {

// The translucent copy of the best run that flies along while a level is played: 1 on, 0 off.
inline constexpr const char* kGhost = "Ghost";
inline constexpr int kGhostDefault = 1;

// The stand guidance board at the bay and the wingtip clearance sensors: 1 on, 0 off.
inline constexpr const char* kGuidance = "Guidance";
inline constexpr int kGuidanceDefault = 1;

// How far the steering wheel turns for full lock: 0 gentle, 1 normal, 2 quick.
inline constexpr const char* kSteering = "SteerFeel";
inline constexpr int kSteeringDefault = 1;

// Picture quality: "low", "medium" or "high"; "auto" (and a missing key) means the game picks
// one on the next level start by measuring its first second and stores what it picked.
inline constexpr const char* kQuality = "Quality";
inline constexpr const char* kQualityDefault = "auto";

// The game window's size on a desktop, "WxH" in window points, restored at the next start
// unless the command line gives one; a missing or unreadable value means the default size.
inline constexpr const char* kWindowSize = "WindowSize";

// The integer setting under `key`, or `fallback` when the store does not hold it or holds text
// there; values outside [lo, hi] also read as `fallback`.
inline int readInt(KeyValueStore& store, std::string_view key, int fallback, int lo, int hi) {
  if (!store.hasKey(key) || !store.getString(key).empty()) return fallback;
  const int v = store.getInt(key);
  return (v < lo || v > hi) ? fallback : v;
}

// The string setting under `key`, or `fallback` when the store does not hold it or holds "".
inline std::string readString(KeyValueStore& store, std::string_view key, std::string_view fallback) {
  std::string v = store.hasKey(key) ? store.getString(key) : std::string();
  return v.empty() ? std::string(fallback) : v;
}

}  // namespace settings
}  // namespace rwd
