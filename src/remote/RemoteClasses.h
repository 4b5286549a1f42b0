#pragma once

namespace rwd {

class ClassRegistry;

// Registers the remote configuration and ad manager classes that scene files may name; called once at start-up by the
// composition root.
void registerRemoteClasses(ClassRegistry& registry);

}  // namespace rwd
