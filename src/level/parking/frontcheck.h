#pragma once
#include "platform/scene/Behaviour.h"

namespace game {

// The front parking check on the aircraft: notes whether it last entered the bay volume tagged
// "Front".
class frontcheck : public rwd::Behaviour {
 public:
  // The front check last entered the parking bay's volume tagged "Front".
  inline static bool isfront = false;

  // When the scene starts: lowers the flag, whatever the previous level left.
  void onStart() override;
  // When this check's collider enters a trigger: the flag becomes whether it is tagged "Front".
  void onTrigger(rwd::Collider& other) override;
};

}  // namespace game
