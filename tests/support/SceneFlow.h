#pragma once
#include <filesystem>

// What the soak test and the soak benchmark walk: every scene a player meets, in the order of a
// session (each level followed by a result), one scene change every few frames.
namespace sceneflow {

inline const char* const kFlow[] = {"Startup",        "GameConfig", "Menu",   "settings",      "settingsnew", "TruckSelection",
                                    "LEVELSELECTION", "Loading",    "LEVEL1", "levelcomplete", "LEVEL2",      "levelfail",
                                    "LEVEL3",         "LEVEL4",     "LEVEL5", "LEVEL6",        "LEVEL7",      "LEVEL8",
                                    "LEVEL9",         "LEVEL10",    "gamewin"};
inline constexpr int kFramesPerScene = 12;

// The file handles this process holds open now.
inline int openFiles() {
  int n = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
  return n - 1;  // the listing's own handle
}

}  // namespace sceneflow
