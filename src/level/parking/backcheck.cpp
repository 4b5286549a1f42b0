#include "level/parking/backcheck.h"

#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

namespace game {

void backcheck::onStart() { isback = false; }

// Like the front check, the flag reflects the last entry; leaving a volume clears nothing.
void backcheck::onTrigger(rwd::Collider& other) {
  isback = other.object().tag() == "Back";
  if (isback) rwd::Log::info("Backhit.....");
}

}  // namespace game
