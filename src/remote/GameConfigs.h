#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

// The advertisement manager, created in "GameConfig" and kept across every scene change.
class GameConfigs : public rwd::Behaviour {
 public:
  // The object that carries the live advertisement manager (reach it with
  // getComponent<GameConfigs>()); empty before it is created.
  inline static rwd::ObjectRef mee;
};
