#pragma once
#include <array>
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

// The level selection screen: ten 3D markers "Level1" to "Level10" in front of the camera,
// showing the lock or the open picture by the saved "LevelsUnlocked"; a tap on an open marker
// starts its level through the loading screen.
class Levelselection : public rwd::Behaviour {
 public:
  // The level scene chosen ("LEVEL1" to "LEVEL10"); empty until one is picked.
  inline static std::string selectedbike;

  // How far the tap's ray reaches from the camera, in world units.
  static constexpr float kPickDistance = 100.f;

  // Scene values: the pictures of a locked and of an open marker.
  std::string before = "lock";
  std::string after = "unlock";

  // Resets the aircraft carousel, finds the markers and gives each its picture.
  void onStart() override;
  // A tap picks the marker its ray meets first; Escape goes back to the aircraft selection.
  void onFrame() override;

  // Gives the open picture to every open marker from level 2 on.
  void checkBikesLockStatus();
  // Asks for the "levelselection" advertisement, then goes to selectedbike through the
  // loading screen.
  void goToOtherLevel();
  // The tap at a screen pixel (origin bottom-left): the marker hit, if open, is picked.
  void pick(float x, float y);

 private:
  void setPicture(int level, const std::string& image);
  std::array<rwd::ObjectRef, 10> markers_;
};
