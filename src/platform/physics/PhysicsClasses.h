#pragma once

namespace rwd {

class ClassRegistry;

// Registers the physics components that scene files may name ("RigidBody", "BoxCollider",
// "SphereCollider", "CapsuleCollider", "MeshCollider", "WheelCollider"); the composition
// root calls it once at start-up.
void registerPhysicsClasses(ClassRegistry& registry);

}  // namespace rwd
