#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

namespace game {

// A contact logger: reports in the log the children of whatever the object touches.
class spark : public rwd::Behaviour {
 public:
  // The object named "truck", found when the scene starts.
  rwd::ObjectRef parent;
  // Number of direct children of parent when the scene starts.
  int n = 0;

  // When the scene starts: finds "truck" and counts its children.
  void onStart() override;
  // After a physics step, for a new contact: logs the contacted object's children.
  void onCollision(const rwd::Collision& c) override;
};

}  // namespace game
