#pragma once
#include <array>
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

// The aircraft selection screen: colour swatches, the caption and details of the aircraft in
// front, lock marks on the aircraft progress has not opened, and the pick of an aircraft model.
// The fifteen models "flight1.1" to "flight5.3" each carry a pickable part named by their key
// ("flight11" to "flight53").
class selectedBikeData : public rwd::Behaviour {
 public:
  // Resource name of the picked aircraft ("flight11" to "flight53"); empty means "flight51".
  inline static std::string selectedbike;
  // After a pick, go straight to level Levelcomplete::nextlevel instead of the level selection.
  inline static bool cameFromLevelCompeter = false;

  static constexpr int kAircraft = 5;
  static constexpr int kColours = 3;
  // How far the tap's ray reaches from the camera, in world units.
  static constexpr float kPickDistance = 100.f;

  // Lays out the widgets, shows colour 1 of every aircraft, resets the carousel, writes the
  // lock records and shows the locks of the aircraft still closed.
  void onStart() override;
  // A tap chooses a colour or picks a model, and Enter or Space picks the aircraft in front;
  // the swatches, caption and details follow the aircraft in front.
  void onFrame() override;

  // Sizes the lock widgets and hides those of the open aircraft.
  void checkBikesLockStatus();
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
  // Shows colour `colour` (1 to 3) on every open aircraft; closed ones keep colour 1.
  void chooseColour(int colour);

  // The model object name ("flight2.3") and the key it is picked by ("flight23").
  static std::string modelName(int aircraft, int colour);
  static std::string keyOf(int aircraft, int colour);

 private:
  bool aircraftOpen(int aircraft) const;
  rwd::ObjectRef bg_, flightname_, flightdetails_;
  std::array<rwd::ObjectRef, 3> swatches_;
  std::array<rwd::ObjectRef, 3> locks_;     // "lock3", "lock4", "lock5"
  std::array<rwd::ObjectRef, 3> captions_;  // "complete3", "complete6", "complete9"
  std::array<std::array<rwd::ObjectRef, kColours>, kAircraft> models_;
};
