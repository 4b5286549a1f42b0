#pragma once
#include <string>

#include "level/guidance/GuideBoard.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

namespace game {

// The stand guidance board: when a level starts with guidance on (settings::kGuidance), puts the
// board prefab up at the head of the bay (found from the volumes tagged "Front" and "Back") and,
// every frame, lights its arrows, its closing bar and STOP from the aircraft's nose and tail
// check points ("frontcheck", "backcheck") and the level controller's parking check.
class standguide : public rwd::Behaviour {
 public:
  // Scene value: the board's prefab.
  std::string board = "guideboard";
  // Scene value: how far past the front volume's far edge the board stands (m).
  float beyond = 6.f;
  // Scene value: the board's scale (the prefab is drawn 6 m tall at 1).
  float scale = 1.6f;

  // What the board shows this frame (Off while guidance is off or the bay or aircraft is missing).
  GuideBoard::Reading reading;

  // Reads the setting, finds the bay and puts the board up.
  void onStart() override;
  // Reads the aircraft's check points and lights the board.
  void onFrame() override;

  // The bay of the running scene from its "Front" and "Back" volumes; false when either is missing.
  bool findBay(GuideBoard::Bay& out) const;

 private:
  void light(const GuideBoard::Reading& r);
  // The board is put away while the parked fly-around's camera is behind it, where it would
  // stand between the camera and the aircraft (and show only its back).
  void awayFromBehind();
  GuideBoard::Bay bay_;
  rwd::ObjectRef board_, nose_, tail_;
  rwd::ObjectRef left_, right_, bar_, stop_, lamp_;
  GuideBoard::Show shown_ = GuideBoard::Show::Off;
  float shownBar_ = -1.f;
};

}  // namespace game
