#pragma once
#include <string>

#include "events/CustomEvent.h"

namespace game {

// An event of a given type, and the names of the event manager's sample events.
class CustomEvents : public CustomEvent {
 public:
  // Name of the sample event.
  inline static std::string event01 = "testevent";

  // Builds an event whose type is `eventtype`, with an empty payload.
  explicit CustomEvents(std::string eventtype);
};

}  // namespace game
