#include "level/parking/frontcheck.h"

#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

namespace game {

void frontcheck::onStart() { isfront = false; }

// There is no exit handler on purpose: the flag keeps the last entry, so only a later entry into
// an untagged collider clears it.
void frontcheck::onTrigger(rwd::Collider& other) {
  isfront = other.object().tag() == "Front";
  if (isfront) rwd::Log::info("fronthit.....");
}

}  // namespace game
