/*
 * Ties the names used in scene files to AudioSource members, four values and two handlers, so
 * renaming a string here breaks the scenes that use it.
 */
#include "platform/audio/AudioClasses.h"

#include "platform/audio/AudioSource.h"
#include "platform/scene/ClassRegistry.h"

namespace rwd {

void registerAudioClasses(ClassRegistry& registry) {
  registry.add<AudioSource>("AudioSource", [](ClassBuilder<AudioSource>& c) {
    c.field("clip", &AudioSource::clip);
    c.field("loop", &AudioSource::loop);
    c.field("playOnAwake", &AudioSource::playOnAwake);
    c.field("volume", &AudioSource::volume);
    c.handler("Play", &AudioSource::play);
    c.handler("Stop", &AudioSource::stop);
  });
}

}  // namespace rwd
