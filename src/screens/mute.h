#pragma once
#include <string>

#include "foundation/PlayerChoices.h"
#include "platform/scene/Behaviour.h"

namespace game {

// The sound on/off button, on a screen widget (the settings screen's and the pause panel's
// "mute"): a press on it switches the game's master volume between 1 and 0 and swaps the
// button's picture. A scene starts the button with the picture the scene gives it.
class mute : public rwd::Behaviour {
 public:
  // Sound is muted: the master volume is 0 while set and 1 otherwise.
  inline static bool& mute1 = PlayerChoices::mute1;

  // Scene values: the picture while muted and while the sound is on.
  std::string muteTex;
  std::string unMuteTex;

  // The button shows the sound's real state from the first frame (muted on another screen,
  // the picture says so here too).
  void onStart() override;
  // A press on the button's own widget this frame toggles the sound; the picture follows the
  // state every frame.
  void onFrame() override;
  // Switches the sound: what a press on the button does (the keyboard's Enter on it too).
  void toggle();

 private:
  void showState();
};

}  // namespace game
