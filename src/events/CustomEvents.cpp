/*
 * Sets the type through setType, as the base class keeps it private.
 */
#include "events/CustomEvents.h"

namespace game {

CustomEvents::CustomEvents(std::string eventtype) { setType(std::move(eventtype)); }

}  // namespace game
