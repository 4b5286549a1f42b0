#pragma once
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

// A tap on a screen widget that asks the ad manager for a placement and then goes to a scene,
// directly or through the loading screen: the stand-in screens (the placeholder main menu)
// use it until the real ones exist.
class SceneButton : public rwd::Behaviour {
 public:
  // Scene values: the widget tapped, the scene to go to, whether to pass through "Loading",
  // and the ad placement asked for just before (empty: none).
  rwd::ObjectRef button;
  std::string scene;
  bool viaLoading = false;
  std::string placement;

  // A finger lifted on the widget acts once.
  void onFrame() override;
  // The button's action: the placement, then the scene request.
  void go();

 private:
  bool done_ = false;
};
