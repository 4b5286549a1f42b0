#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "foundation/FocusRing.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

namespace game {

// The main menu: writes the first-run defaults, lays out and animates its background, title,
// play and settings buttons and badge, and leaves for the aircraft selection (through the
// loading screen) or the settings screen, asking for the "menu" advertisement first.
class menu : public rwd::Behaviour {
 public:
  // How often the main menu was shown in this run; nothing reads it.
  inline static int showedtimes = 0;

  // Scene values: the widgets "MenuBg", "Title", "PlayBtn", "SettingsBtn" and "box".
  rwd::ObjectRef menuBg;
  rwd::ObjectRef title;
  rwd::ObjectRef playBtn;
  rwd::ObjectRef settingsBtn;
  rwd::ObjectRef box;

  // Where the widgets come to rest; only y is used (x comes from the scene).
  glm::vec3 _playPos{0.4f, 0.49f, 2.f};
  glm::vec3 _titlePos{0.15f, 0.65f, 1.f};
  glm::vec3 _settingsPos{0.4f, 0.13f, 0.f};
  glm::vec3 _boxpos{0.4f, 0.12f, 0.f};

  // Defaults, the visit count, the layout for the screen size and the entry tweens.
  void onStart() override;
  // A press this frame goes to MovementControl; Enter or Space plays, once playReachable().
  void onFrame() override;
  // Tests the play button, then the settings button, against a press at `position`.
  void MovementControl(glm::vec2 position);
  // The play button's action: the "menu" advertisement, then the aircraft selection through the
  // loading screen.
  void play();
  // True while some of the play button is on the screen, where a tap can reach it (it waits
  // below the screen during its 1 s delay).
  bool playReachable() const;
  // A button any of which is on the screen, where a tap could reach it.
  bool reachable(const rwd::ObjectRef& button) const;
  // The keyboard's and a controller's focus over PLAY and SETTINGS.
  FocusRing focus_;
};

}  // namespace game
