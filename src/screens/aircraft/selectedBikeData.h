#pragma once
#include <array>
#include <string>
#include <vector>

#include "foundation/PlayerChoices.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

namespace game {

// The aircraft selection screen: colour swatches, the caption and details of the aircraft in
// front, lock marks on the aircraft progress has not opened, and the pick of an aircraft model.
// Every livery of every aircraft in the content list has a model ("flight2.3") carrying a
// pickable part named by its key ("flight23").
class selectedBikeData : public rwd::Behaviour {
 public:
  // Resource name of the picked aircraft ("flight11", ...); empty means the content's default.
  inline static std::string& selectedbike = PlayerChoices::selectedbike;
  // After a pick, go straight to level Levelcomplete::nextlevel instead of the level selection.
  inline static bool cameFromLevelCompeter = false;

  // The colour swatches "f11", "f12", "f13": as many as an aircraft has liveries at most.
  static constexpr int kSwatches = 3;
  // How far the tap's ray reaches from the camera, in world units.
  static constexpr float kPickDistance = 100.f;

  // Lays out the widgets, shows colour 1 of every aircraft, resets the carousel and writes the
  // lock records (a closed aircraft's lock and rule are drawn over it while it is in front).
  void onStart() override;
  // A tap chooses a colour or picks a model, and Enter or Space picks the aircraft in front;
  // the swatches, caption and details follow the aircraft in front.
  void onFrame() override;

  // The swatch buttons at a screen pixel (origin bottom-left).
  void move(float x, float y);
  // Leaves the screen after a pick.
  void goToOtherLevel();
  // The tap's ray at a screen pixel: a model of an open aircraft is picked.
  void pick(float x, float y);
  // Picks model `colour` of aircraft `aircraft` (both from 1) and leaves, if the aircraft is open.
  void pickModel(int aircraft, int colour);
  // The keyboard's tap on the aircraft in front (SelectCar::clickCount): its shown model is
  // picked; nothing when the stand is empty.
  void pickFront();
  // Shows colour `colour` (from 1) on every open aircraft; closed ones keep colour 1.
  void chooseColour(int colour);
  // Over a locked aircraft in front: a lock and the rule that opens it, which flashes when the
  // player tries to pick it.
  void onGui() override;
  // "WIN 3 LEVELS TO UNLOCK" for an aircraft that opens once more than 3 levels are unlocked.
  static std::string unlockRule(int opensAbove);
  // The colour shown (from 1), its swatch drawn full and larger, the others dimmed.
  int chosenColour() const { return chosen_; }

  // The model object name ("flight2.3") and the key it is picked by ("flight23").
  static std::string modelName(int aircraft, int colour);
  static std::string keyOf(int aircraft, int colour);

 private:
  bool aircraftOpen(int aircraft) const;
  int chosen_ = 1;
  float refusedAt_ = -10.f;  // when a locked aircraft was last tried (unscaled time)
  void markSwatches();
  rwd::ObjectRef bg_, flightname_, flightdetails_;
  int aircraftCount() const { return static_cast<int>(models_.size()); }
  int colours() const;
  std::array<rwd::ObjectRef, kSwatches> swatches_;
  std::vector<std::vector<rwd::ObjectRef>> models_;  // [aircraft][livery], from the content list
};

}  // namespace game
