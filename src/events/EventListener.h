#pragma once
#include <string>

#include "platform/scene/ObjectRef.h"

namespace game {

// One registration with the event manager: which object to call, and which handler.
class EventListener {
 public:
  // The listener object's instance identifier in decimal: the registration's key.
  std::string name;
  // The registered object; reads null once it is destroyed.
  rwd::ObjectRef listener;
  // The handler called by name on every component of the object.
  std::string function;
};

}  // namespace game
