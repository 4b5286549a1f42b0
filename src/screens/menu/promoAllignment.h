#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

namespace game {

// Sizes the promotion picture widget "promo" to half the screen width by a quarter of it.
class promoAllignment : public rwd::Behaviour {
 public:
  // Scene value: the widget "promo".
  rwd::ObjectRef promoAd;

  void onStart() override;
};

}  // namespace game
