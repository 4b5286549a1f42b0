/*
 * Schedules one scene change at start, or none when scene is empty.
 */
#include "foundation/SceneAutoLoad.h"

#include "platform/scene/Scenes.h"

namespace game {

void SceneAutoLoad::onStart() {
  if (scene.empty()) return;
  after(delay, [this] { scenes().load(scene); });
}

}  // namespace game
