/*
 * Fills the registry by calling each module's own register function in turn, platform modules
 * first and the game folders after them. A new module needs its header and its call added here
 * before scenes can name its classes.
 */
#include "platform/app/GameClasses.h"

#include "events/EventsClasses.h"
#include "foundation/FoundationClasses.h"
#include "level/LevelClasses.h"
#include "platform/audio/AudioClasses.h"
#include "platform/overlay/OverlayClasses.h"
#include "platform/physics/PhysicsClasses.h"
#include "platform/render/RenderClasses.h"
#include "remote/RemoteClasses.h"
#include "screens/ScreensClasses.h"

namespace rwd {

void registerGameClasses(ClassRegistry& registry) {
  registerRenderClasses(registry);
  registerOverlayClasses(registry);
  registerPhysicsClasses(registry);
  registerAudioClasses(registry);
  registerFoundationClasses(registry);
  registerLevelClasses(registry);
  registerScreensClasses(registry);
  registerRemoteClasses(registry);
  registerEventsClasses(registry);
}

}  // namespace rwd
