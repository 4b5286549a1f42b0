/*
 * Checks a picture name against the engine's texture table and turns a missing one into an empty
 * string that callers can test.
 */
#include "level/parking/knownTexture.h"

#include "platform/log/Log.h"
#include "platform/render/Textures.h"
#include "platform/scene/Engine.h"

namespace game {

std::string knownTexture(rwd::Engine& engine, const std::string& name, const std::string& owner) {
  if (!engine.textures->has(name)) {
    rwd::Log::info(owner + ": no image \"" + name + "\"");
    return {};
  }
  return name;
}

}  // namespace game
