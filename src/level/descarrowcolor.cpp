/*
 * Shows one of two pictures on its object's mesh, depending on the shared level-complete flag:
 * start-up checks both names and sets a self-lit shader, and each frame applies the picture that
 * fits.
 */
#include "level/descarrowcolor.h"

#include "level/JControlledCar.h"
#include "platform/log/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Textures.h"
#include "platform/scene/SceneObject.h"

namespace {

// A picture that is not among the game's images is dropped rather than drawn as a blank.
std::string knownTexture(rwd::Engine& e, const std::string& name, const std::string& owner) {
  // With no texture store to ask, the name passes through unchecked. An empty result tells the
  // callers to leave the mesh's texture alone.
  if (e.textures && !e.textures->has(name)) {
    rwd::Log::info(owner + ": no image \"" + name + "\"");
    return {};
  }
  return name;
}

}  // namespace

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
  // The flag is polled, so the picture also goes back if the flag is cleared.
  const std::string& pic = JControlledCar::levelcomplete ? after : before;
  if (!pic.empty()) r->setTexture(pic);
}
