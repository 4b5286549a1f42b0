#include "remote/RemoteClasses.h"

#include "platform/scene/ClassRegistry.h"
#include "remote/LoadXML.h"

namespace rwd {

// Each behaviour of this folder joins here once it has behaviour of its own:
// registry.add<T>("T", [](ClassBuilder<T>& c) { ... });
void registerRemoteClasses(ClassRegistry& registry) {
  registry.add<LoadXML>("LoadXML", [](ClassBuilder<LoadXML>& c) { c.handler("LoadImage", &LoadXML::LoadImage); });
}

}  // namespace rwd
