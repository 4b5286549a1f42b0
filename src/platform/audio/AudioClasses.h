#pragma once

namespace rwd {

class ClassRegistry;

// Registers the audio components ("AudioSource") for scene files; called once at start-up.
void registerAudioClasses(ClassRegistry& registry);

}  // namespace rwd
