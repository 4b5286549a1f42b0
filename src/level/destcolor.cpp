/*
 * Marks its object's mesh with one picture until the shared level-complete flag is set and another
 * after that, under a shader picked at start-up by whether the level is a night one.
 */
#include "level/destcolor.h"

#include "level/JControlledCar.h"
#include "platform/log/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Textures.h"
#include "platform/scene/SceneObject.h"

namespace {

// A picture that is not among the game's images is dropped rather than drawn as a blank.
std::string knownTexture(rwd::Engine& e, const std::string& name, const std::string& owner) {
  if (e.textures && !e.textures->has(name)) {
    rwd::Log::info(owner + ": no image \"" + name + "\"");
    return {};
  }
  return name;
}

}  // namespace

const char* destcolor::shaderForLevel(int level) {
  return JControlledCar::isNightLevel(level) ? "Self-Illumin/Diffuse" : "Transparent/Diffuse";
}

void destcolor::onStart() {
  const std::string owner = "destcolor on \"" + object().name() + "\"";
  before = knownTexture(engine(), "pbox", owner);
  after = knownTexture(engine(), "pbox1", owner);
  // The level is read only here, so currentlevel must be set before this runs; a later change
  // leaves the shader as it is.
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
  // An empty name keeps the texture already on the mesh: if "pbox1" is unknown, the mesh still
  // shows "pbox" after the level is complete.
  if (!pic.empty()) r->setTexture(pic);
}
