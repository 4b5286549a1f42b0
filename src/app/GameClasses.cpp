/*
 * Fills one registry with the engine's class groups first and the game's own classes last.
 */
#include "app/GameClasses.h"

#include "game/Game.h"
#include "platform/audio/AudioClasses.h"
#include "platform/overlay/OverlayClasses.h"
#include "platform/physics/PhysicsClasses.h"
#include "platform/render/RenderClasses.h"
#include "platform/scene/GameHooks.h"

namespace rwd {

void registerGameClasses(ClassRegistry& registry, GameHooks* hooks) {
  registerRenderClasses(registry);
  registerOverlayClasses(registry);
  registerPhysicsClasses(registry);
  registerAudioClasses(registry);
  // registerGame takes its hooks by reference, so a caller passing null gets a local discarded on
  // return.
  GameHooks unused;
  game::registerGame(registry, hooks ? *hooks : unused);
}

}  // namespace rwd
