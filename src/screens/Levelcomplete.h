#pragma once
#include "platform/scene/Behaviour.h"

// The level-complete screen: rates the time, adds the score and opens the next level.
class Levelcomplete : public rwd::Behaviour {
 public:
  // The level just won; after the next-level button, the level to play next.
  inline static int nextlevel = 0;
  // The value that the saved "LevelsUnlocked" is raised to (nextlevel + 1).
  inline static int unlocklevel = 0;
  // Set when the screen starts; nothing reads it.
  inline static bool levelcomplete = false;
};
