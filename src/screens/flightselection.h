#pragma once
#include <string>

#include "platform/scene/Behaviour.h"

// The older aircraft picker.
// Its static members are shared game state: they live for the whole process and keep their
// values across scene changes; resetSharedState() puts them back to the values below.
class flightselection : public rwd::Behaviour {
 public:
  // "flight1" or "flight3" once picked; nothing reads it.
  inline static std::string selectedflight;
};
