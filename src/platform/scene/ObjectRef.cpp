/*
 * Keeps an instance id, not a pointer; null and destroyed objects become id 0, which reads null.
 */
#include "platform/scene/ObjectRef.h"

#include "platform/scene/SceneObject.h"

namespace rwd {

ObjectRef::ObjectRef(SceneObject* o) : id_(o && !o->destroyed() ? o->instanceId() : 0) {}

SceneObject* ObjectRef::get() const { return id_ ? SceneObject::byId(id_) : nullptr; }

}  // namespace rwd
