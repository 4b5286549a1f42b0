#pragma once
#include <string>

namespace game {

// What the player chose on the screens that a level reads as it plays: the aircraft picked on
// the aircraft selection and the sound switched off on the settings screen or the pause panel.
// They live here, below both, so that the level never reaches into a screen; the screens' classes
// publish them under their own names (selectedBikeData.selectedbike, mute.mute1).
struct PlayerChoices {
  // Resource name of the picked aircraft ("flight11", ...); empty means the content's default.
  inline static std::string selectedbike;
  // Sound is muted: the master volume is 0 while set and 1 otherwise.
  inline static bool mute1 = false;
};

}  // namespace game
