/*
 * Dresses a marker in two steps: onStart fixes the shader for the current level and looks up both
 * pictures, then onFrame follows the level-complete flag between them.
 */
#include "level/parking/destcolor.h"

#include "level/controller/JControlledCar.h"
#include "level/parking/knownTexture.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"

namespace game {

const char* destcolor::shaderForLevel(int level) {
  return JControlledCar::isNightLevel(level) ? "Self-Illumin/Diffuse" : "Transparent/Diffuse";
}

void destcolor::onStart() {
  const std::string owner = "destcolor on \"" + object().name() + "\"";
  before = knownTexture(engine(), "pbox", owner);
  after = knownTexture(engine(), "pbox1", owner);
  // The level is read only here, so currentlevel must be set before this object starts; a later
  // change does not alter the shader.
  shader1 = shaderForLevel(JControlledCar::currentlevel);
  auto* r = object().getComponent<rwd::MeshRenderer>();
  if (!r) return;
  r->material().setShader(shader1);
  if (!before.empty()) r->setTexture(before);
}

void destcolor::onFrame() {
  auto* r = object().getComponent<rwd::MeshRenderer>();
  if (!r) return;
  const std::string& pic = JControlledCar::levelcomplete ? after : before;
  if (!pic.empty()) r->setTexture(pic);
}

}  // namespace game
