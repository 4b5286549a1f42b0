#pragma once
#include "platform/scene/Behaviour.h"

namespace game {

// The back parking check on the aircraft: notes whether it last entered the bay volume tagged
// "Back".
class backcheck : public rwd::Behaviour {
 public:
  // The back check last entered the parking bay's volume tagged "Back".
  inline static bool isback = false;

  // When the scene starts: lowers the flag, whatever the previous level left.
  void onStart() override;
  // When this check's collider enters a trigger: the flag becomes whether it is tagged "Back".
  void onTrigger(rwd::Collider& other) override;
};

}  // namespace game
