/*
 * Counts the children of "truck" once at the start, then on each contact logs the names of the
 * touched object's first children, never more than that count.
 */
#include "level/dynamics/spark.h"

#include <string>

#include "platform/log/Log.h"
#include "platform/physics/Collision.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Scenes.h"

namespace game {

void spark::onStart() {
  rwd::SceneObject* truck = scenes().find("truck");
  if (!truck) truck = scenes().findIncludingHidden("truck");
  parent = truck;
  n = truck ? static_cast<int>(truck->children().size()) : 0;
}

void spark::onCollision(const rwd::Collision& c) {
  if (!parent || !c.other) return;
  const auto& kids = c.other->children();
  // Both limits matter: with n at 3, an object with five children logs three names, and one with
  // two logs two.
  for (int i = 0; i < n && i < static_cast<int>(kids.size()); ++i) {
    if (c.other->name() == "truck") rwd::Log::info("spark hit" + c.other->name());
    rwd::Log::info("spark" + kids[static_cast<std::size_t>(i)]->name());
  }
}

}  // namespace game
