/*
 * Switches a marker between two pictures on the shared level-complete flag: onStart looks both
 * names up once, and onFrame chooses again every frame, so lowering the flag brings the first
 * picture back.
 */
#include "level/parking/descarrowcolor.h"

#include "level/controller/JControlledCar.h"
#include "level/parking/knownTexture.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"

namespace game {

void descarrowcolor::onStart() {
  const std::string owner = "descarrowcolor on \"" + object().name() + "\"";
  before = knownTexture(engine(), "arrowtex", owner);
  after = knownTexture(engine(), "pbox1", owner);
  shader1 = "Self-Illumin/Diffuse";
  auto* r = object().getComponent<rwd::MeshRenderer>();
  if (!r) return;
  r->material().setShader(shader1);
  if (!before.empty()) r->setTexture(before);
}

void descarrowcolor::onFrame() {
  auto* r = object().getComponent<rwd::MeshRenderer>();
  if (!r) return;
  const std::string& pic = JControlledCar::levelcomplete ? after : before;
  // An empty name means the image was not found; the material then keeps the picture it has.
  if (!pic.empty()) r->setTexture(pic);
}

}  // namespace game
