#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

namespace game {

// The second, richer settings layout (scene "settings", reached only with --scene): fourteen
// widgets that fade and spring in one after the other. Only home acts: holding it tints it and
// goes to the main menu; the rest are pictures.
class settings : public rwd::Behaviour {
 public:
  // Scene values: the widgets, by the objects they name.
  rwd::ObjectRef settingsBg;   // "settingsBG"
  rwd::ObjectRef production;   // "production"
  rwd::ObjectRef mGamesBtn;    // "Mgames"
  rwd::ObjectRef title;        // "settingsTitle"
  rwd::ObjectRef zelvoLog;     // "zelvologo"
  rwd::ObjectRef vantaroll;    // "vantaroll"
  rwd::ObjectRef google;       // "G+"
  rwd::ObjectRef web;          // "web"
  rwd::ObjectRef mute;         // "mute"
  rwd::ObjectRef copyright;    // "copyright"
  rwd::ObjectRef resetbutton;  // "reset"
  rwd::ObjectRef ShareonFB;    // "FB"
  rwd::ObjectRef homebtn;      // "home"
  rwd::ObjectRef twit;         // "twitter"
  // The home button's tint while it is pressed.
  glm::vec4 selectedOverColor{1.f, 0.54f, 0.f, 1.f};

  // Where the moving widgets come to rest; only y is used.
  glm::vec3 _titlePos{0.43f, 0.68f, 1.f};
  glm::vec3 _resetButtonPos{0.28f, 0.13f, 1.f};
  glm::vec3 _mutePos{0.4f, 0.13f, 1.f};
  glm::vec3 _homeBtnPos{0.52f, 0.13f, 1.f};
  glm::vec3 _mGamesPos{0.64f, 0.13f, 0.f};
  glm::vec3 _fbPos{0.21f, 0.63f, 1.f};
  glm::vec3 _googlePos{0.21f, 0.55f, 1.f};
  glm::vec3 _twitPos{0.21f, 0.47f, 1.f};

  // Insets for the screen size, then the fades and moves, all at once.
  void onStart() override;
  // While the pointer is held, MovementControl; Escape (a phone's back key) goes home.
  void onFrame() override;
  // The home button: tinted, then back to the main menu.
  void MovementControl(glm::vec2 position);
};

}  // namespace game
