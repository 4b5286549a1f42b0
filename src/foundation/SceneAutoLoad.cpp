/*
 * Schedules one scene change at start, or none for an empty name.
 */
#include "foundation/SceneAutoLoad.h"

#include "platform/scene/Scenes.h"

void SceneAutoLoad::onStart() {
  if (scene.empty()) return;
  after(delay, [this] { scenes().load(scene); });
}
