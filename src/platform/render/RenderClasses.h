#pragma once

namespace rwd {

class ClassRegistry;

// Adds the scene classes of the renderer ("MeshRenderer", "Camera", "Light", "Environment") to
// the registry; the composition root calls it once at start-up, in every mode.
void registerRenderClasses(ClassRegistry& registry);

}  // namespace rwd
