/*
 * Builds an event by handing its type to the base setter.
 */
#include "events/CustomEvents.h"

CustomEvents::CustomEvents(std::string eventtype) { setType(std::move(eventtype)); }
