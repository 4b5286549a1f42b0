#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

namespace game {

// The settings screen: its background, the sound button (a `mute` of its own), a caption, the
// rows of the player's settings (each a `settingtoggle`) and the way home to the main menu.
class settingsnew : public rwd::Behaviour {
 public:
  // Scene values: the widgets "BG", "home", "mute" and "leveltext".
  rwd::ObjectRef background;
  rwd::ObjectRef home;
  rwd::ObjectRef mute;
  rwd::ObjectRef lvltext;
  // The settings rows, top to bottom: up / down arrows move the keyboard's highlight along
  // them, Enter, Space and left / right step the highlighted one.
  std::vector<rwd::ObjectRef> rows;

  // Where the widgets come to rest; only y is used.
  glm::vec3 _homepos{0.3f, 0.425f, 1.f};
  glm::vec3 _mutepos{0.44f, 0.425f, 1.f};
  glm::vec3 _lvltxtpos{0.06f, 0.67f, 1.f};

  // Lays the widgets out for the screen size and starts their entry tweens.
  void onStart() override;
  // A press this frame goes to MovementControl; Escape (a phone's back key) goes home; Up and
  // Down move the keyboard's focus over home, sound and the rows; Enter, Space and left /
  // right step a focused row, Enter and Space press a focused button.
  void onFrame() override;
  // The home button: back to the main menu.
  void MovementControl(glm::vec2 position);

  // What the keyboard works on, top to bottom as the screen shows them: 0 the home button, 1 the
  // sound button, 2 and on the rows (2 is the first row, where the focus starts). Up and Down
  // move it, wrapping round; Enter or Space presses the home or the sound button.
  static constexpr int kHomeStop = 0, kSoundStop = 1, kFirstRowStop = 2;
  int focus = kFirstRowStop;

 private:
  void showFocus();
};

}  // namespace game
