/*
 * Resets the registered shared values or dumps them into one JSON object, in both cases by walking
 * the registry's list.
 */
#include "platform/scene/SharedState.h"

#include "platform/scene/ClassRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/SharedValueCodec.h"

namespace rwd {

nlohmann::json SharedValueCodec<ObjectRef>::write(const ObjectRef& r) {
  SceneObject* o = r.get();
  return o ? nlohmann::json(o->name()) : nlohmann::json(nullptr);
}

void resetSharedState(const ClassRegistry& registry) {
  for (const SharedValueInfo* v : registry.sharedValues()) v->reset();
}

nlohmann::json sharedStateJson(const ClassRegistry& registry) {
  // Started as an object so that an empty registry gives {} and not null.
  nlohmann::json out = nlohmann::json::object();
  for (const SharedValueInfo* v : registry.sharedValues()) out[v->key] = v->json();
  return out;
}

}  // namespace rwd
